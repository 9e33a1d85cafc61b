#!/bin/sh
# diskfull.sh <program> [<runner> [<path prefix>]]: mounts a 1 MiB tmpfs on a fresh folder,
# runs the program (through the runner, for example the Wine launcher) with VB_DISKFULL_DIR
# naming that folder (after the prefix, for example "Z:" under Wine), and unmounts it again.
# Exits 77, the skip code, when no tmpfs can be mounted here (that needs root).
program=$1 runner=$2 prefix=$3
dir=$(mktemp -d "${TMPDIR:-/tmp}/vbdiskfull.XXXXXX") || exit 1
if ! error=$(mount -t tmpfs -o size=1m,mode=0777 vbdiskfull "$dir" 2>&1); then
  echo "skipped: no small tmpfs could be mounted at $dir ($error); the disk-full suite needs root"
  rmdir "$dir"
  exit 77
fi
VB_DISKFULL_DIR="$prefix$dir" $runner "$program"
rc=$?
umount "$dir" && rmdir "$dir"
exit $rc
