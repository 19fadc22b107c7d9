#!/bin/sh
# With /proc hidden the tool cannot name its own folder: it must say so and
# exit 1, not load the libgyrocap.so that sits in the working folder.
#   check_planted_library.sh TOOL PLANTED_LIBRARY WORK_FOLDER
# Exits 77 (skipped) where no mount namespace can be had.
set -u
tool=$1 planted=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cp "$planted" "$work/libgyrocap.so" || exit 1
cp "$(dirname "$0")/../../examples/worked-example.json" "$work/" || exit 1
if ! unshare -rm sh -c 'mount -t tmpfs none /proc' 2>/dev/null; then
  echo "skipped: no user and mount namespace here (unshare -rm), so /proc cannot be hidden"
  exit 77
fi
cd "$work" || exit 1
unshare -rm sh -c 'mount -t tmpfs none /proc && exec "$0" worked-example.json' "$tool" \
  >stdout.txt 2>stderr.txt
status=$?
if [ -e planted-library-ran ]; then
  echo "the planted library in the working folder was loaded"; exit 1
fi
if [ "$status" -ne 1 ]; then
  echo "exit status $status, expected 1"; cat stderr.txt; exit 1
fi
if ! grep -q "^gyrocap: cannot find the folder of this program, where libgyrocap.so is" stderr.txt; then
  echo "unexpected message:"; cat stderr.txt; exit 1
fi
echo "refused with: $(cat stderr.txt)"
