# Page checks in headless Chromium: screenshots at a desktop's and a phone's
# width that must not be blank, no horizontal overflow, every SVG rendered
# with a size, and a print to PDF whose text and page size are checked.
#
#   gyrocap_add_page_check(
#     NAME <test name>
#     PAGE <html file>
#     [EXPECT_TEXT <text>...]     # strings pdftotext must find in the PDF
#     [PAPER A4|Letter]           # every PDF page must have this size
#     [NO_PDF]                    # check on screen only; no poppler-utils needed
#     [SELF_CONTAINED]            # fail on any request beyond the page itself
#     [WIDTHS <px>...]            # default 1280 390
#     [FRAGMENT <text>]           # appended to the page's address after '#'
#     [SCRIPT <js file>]          # run in the page after load (fill a form, ...)
#     [WAIT_FOR <js expression>]  # measure once this is true
#     [TEXT_OF <css selector>...] # texts of these elements go into results.json
#     [SVG_SELECTOR <selector>]   # the elements that must render (default svg)
#     [MIN_INK <fraction>]        # least share of non-background pixels (default 0.002)
#     [DEPENDS <test>...]         # tests that write the page
#     [TIMEOUT <seconds>])        # per browser run (default 60)
#
# The screenshots (<name>-<width>.png), the PDF, the final DOM (dom.html) and
# the measurements and texts (results.json) are kept in
# <binary dir>/page-checks/<test name>/ for a reader or a later test.
# On screen, an exception thrown by the page's scripts and a resource that
# fails to load fail the check too.
# Without chromium (or GYROCAP_CHROMIUM naming one) or without pdftotext and
# pdfinfo the test reports itself skipped, so a build without them still
# passes; CI installs both.

set(GYROCAP_CHROMIUM "" CACHE FILEPATH
  "The Chromium the page checks run (default: GYROCAP_CHROMIUM from the environment, else chromium on PATH)")
set(GYROCAP_PAGE_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../tests/browser/check_page.py)
find_package(Python3 COMPONENTS Interpreter)

function(gyrocap_add_page_check)
  cmake_parse_arguments(PARSE_ARGV 0 arg "NO_PDF;SELF_CONTAINED"
    "NAME;PAGE;PAPER;FRAGMENT;SCRIPT;WAIT_FOR;SVG_SELECTOR;MIN_INK;TIMEOUT"
    "EXPECT_TEXT;WIDTHS;TEXT_OF;DEPENDS")
  if(NOT arg_NAME OR NOT arg_PAGE)
    message(FATAL_ERROR "gyrocap_add_page_check: NAME and PAGE are required")
  endif()
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "gyrocap_add_page_check(${arg_NAME}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT Python3_Interpreter_FOUND)
    message(STATUS "Page check ${arg_NAME} not registered: no Python 3 interpreter")
    return()
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 60)
  endif()

  set(output ${CMAKE_CURRENT_BINARY_DIR}/page-checks/${arg_NAME})
  set(command ${Python3_EXECUTABLE} ${GYROCAP_PAGE_CHECK_SCRIPT} ${arg_PAGE}
    --name ${arg_NAME} --screenshots ${output} --results ${output}/results.json
    --dump-dom ${output}/dom.html --timeout ${arg_TIMEOUT})
  if(GYROCAP_CHROMIUM)
    list(APPEND command --chromium ${GYROCAP_CHROMIUM})
  endif()
  if(arg_NO_PDF)
    list(APPEND command --no-pdf)
  else()
    list(APPEND command --pdf ${output}/${arg_NAME}.pdf)
  endif()
  if(arg_SELF_CONTAINED)
    list(APPEND command --self-contained)
  endif()
  if(arg_PAPER)
    list(APPEND command --paper ${arg_PAPER})
  endif()
  foreach(text IN LISTS arg_EXPECT_TEXT)
    list(APPEND command --expect-text ${text})
  endforeach()
  if(arg_WIDTHS)
    list(JOIN arg_WIDTHS "," widths)
    list(APPEND command --widths ${widths})
  endif()
  foreach(option FRAGMENT SCRIPT WAIT_FOR SVG_SELECTOR MIN_INK)
    if(DEFINED arg_${option})
      string(TOLOWER ${option} flag)
      string(REPLACE "_" "-" flag ${flag})
      list(APPEND command --${flag} ${arg_${option}})
    endif()
  endforeach()
  foreach(selector IN LISTS arg_TEXT_OF)
    list(APPEND command --text-of ${selector})
  endforeach()

  add_test(NAME ${arg_NAME} COMMAND ${command})
  # Two browser runs (screen, print) and the PDF tools, each bounded by the
  # script's own timeout; this one only catches the script itself hanging.
  math(EXPR test_timeout "3 * ${arg_TIMEOUT} + 30")
  set_tests_properties(${arg_NAME} PROPERTIES
    SKIP_RETURN_CODE 77
    SKIP_REGULAR_EXPRESSION "check_page: skipped"
    TIMEOUT ${test_timeout}
    LABELS browser
    PROCESSORS 2)
  if(arg_DEPENDS)
    set_tests_properties(${arg_NAME} PROPERTIES DEPENDS "${arg_DEPENDS}")
  endif()
endfunction()
