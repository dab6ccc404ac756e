# Set-up shared by the tests that run the programs on a small mounted disk: a work
# directory and $disk (a tmpfs of the given size) below it, unmounted and removed
# at the end. Mounting needs root (or the right to mount); where it cannot be done
# the test is skipped (exit 77). Source it with the size:
#   . "$(dirname "$0")/../support/small_disk.sh" 6m
work=$(mktemp -d)
disk=$work/disk
mounted=""
cleanup() {
  cd /
  # A program still holding a file there (after a time-out) leaves it busy: detach.
  [ -n "$mounted" ] && { umount "$disk" 2> /dev/null || umount -l "$disk"; }
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
fail() {
  echo "FAIL: $*"
  exit 1
}

mkdir "$disk"
if ! mount -t tmpfs -o "size=$1,mode=0755" tmpfs "$disk" 2> "$work/mount.err"; then
  echo "SKIP: cannot mount a small file system: $(tr -s ' \n' ' ' < "$work/mount.err")"
  exit 77
fi
mounted=yes
