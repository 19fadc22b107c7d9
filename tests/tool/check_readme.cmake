cmake_minimum_required(VERSION 3.25)
# The README shows what scripts/run-example.sh prints: the tool's table of
# the worked example, as the tests expect it.
file(READ ${README} readme)
file(READ ${EXPECTED} table)
string(FIND "${readme}" "${table}" position)
if(position EQUAL -1)
  message(FATAL_ERROR "README.md does not show ${EXPECTED} as it is")
endif()
