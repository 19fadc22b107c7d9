#!/usr/bin/env bash
# scripts/install-deps.sh against stand-ins for dpkg-query, apt-get and id on
# a machine that has none of the packages: each purpose asks apt for its own
# packages only, and --quiet keeps standard output empty and says in one line
# on standard error what it installs and where apt's output went.
#   install_deps_test.sh SOURCE WORK
set -euo pipefail
source=$1 work=$2
rm -rf "$work"
mkdir -p "$work/bin"
cat >"$work/bin/dpkg-query" <<'STANDIN'
#!/bin/sh
exit 1
STANDIN
cat >"$work/bin/apt-get" <<STANDIN
#!/bin/sh
echo "\$*" >>"$work/apt-calls"
echo "Setting up a package"
echo "W: a warning of apt" >&2
STANDIN
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
chmod +x "$work/bin/"*

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# purpose | a package it must ask for | packages it must not ask for
cases=(
  "posix|libcli11-dev|wine32 g++-mingw-w64-i686 valgrind lintian chromium emscripten"
  "windows|wine32|libcli11-dev valgrind lintian"
  "checks|lintian|wine32 libcli11-dev"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r purpose wanted unwanted <<<"$entry"
  rm -f "$work/apt-calls"
  TMPDIR=$work PATH=$work/bin:$PATH bash "$source/scripts/install-deps.sh" --quiet "$purpose" \
    >"$work/stdout" 2>"$work/stderr" || fail "$purpose: exit status $?"
  [ ! -s "$work/stdout" ] || fail "$purpose: standard output: $(cat "$work/stdout")"
  [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "$purpose: standard error: $(cat "$work/stderr")"
  grep -q "apt's output goes to $work/gyrocap-install-deps.log" "$work/stderr" ||
    fail "$purpose: no log named in: $(cat "$work/stderr")"
  grep -q "W: a warning of apt" "$work/gyrocap-install-deps.log" ||
    fail "$purpose: apt's output is not in the log"
  install=$(grep '^install ' "$work/apt-calls")
  [[ " $install " == *" $wanted "* ]] || fail "$purpose: $wanted not asked for: $install"
  for package in $unwanted; do
    [[ " $install " != *" $package "* ]] || fail "$purpose: asked for $package: $install"
  done
done
echo "every purpose asked apt for its own packages only, quietly"
