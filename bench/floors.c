/* Plain C over POSIX: no buffering of our own beyond one block, no library between the calls. */
#define _POSIX_C_SOURCE 200809L
#include "floors.h"

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* A record is one length byte followed by room for 24 characters. */
enum { kRecord = 25, kMaxChars = 24, kBlock = 65536 };

static int compare_record(const unsigned char* record, const char* word, size_t length) {
  /* The length byte is capped so that memcmp stays inside the record. When the shared bytes agree,
     the shorter text sorts first: record "ab" against word "abc" gives -1. */
  size_t chars = record[0] > kMaxChars ? kMaxChars : record[0];
  size_t n = chars < length ? chars : length;
  int c = n == 0 ? 0 : memcmp(record + 1, word, n);
  if (c != 0) return c;
  return chars == length ? 0 : (chars < length ? -1 : 1);
}

int floor_lookup(const char* path, const char* word, size_t length) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return -1;
  }
  /* Division drops an incomplete record at the end: 60 bytes give two records, so hi = 1. An empty
     file gives hi = -1, the loop is skipped and the answer is 0. */
  long long lo = 0, hi = (long long)(st.st_size / kRecord) - 1;
  int found = 0;
  while (!found && lo <= hi) {
    long long mid = lo + (hi - lo) / 2;
    unsigned char record[kRecord];
    if (pread(fd, record, kRecord, (off_t)(mid * kRecord)) != kRecord) {
      close(fd);
      return -1;
    }
    int c = compare_record(record, word, length);
    if (c == 0)
      found = 1;
    else if (c > 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return close(fd) == 0 ? found : -1;
}

long long floor_read(const char* path) {
  static unsigned char block[kBlock];
  int fd = open(path, O_RDONLY);
  if (fd < 0) return -1;
  long long sum = 0;
  for (;;) {
    ssize_t got = read(fd, block, sizeof block);
    if (got < 0) {
      close(fd);
      return -1;
    }
    if (got == 0) break;
    /* One byte of every record is enough to keep the read from being left out. */
    for (ssize_t i = 0; i < got; i += kRecord) sum += block[i];
  }
  return close(fd) == 0 ? sum : -1;
}

int floor_durable_copy(const char* from, const char* temp, const char* to, const char* folder) {
  static unsigned char block[kBlock];
  int in = open(from, O_RDONLY);
  if (in < 0) return -1;
  int out = open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) {
    close(in);
    return -1;
  }
  int ok = 1;
  for (;;) {
    ssize_t got = read(in, block, sizeof block);
    /* Zero is the end of the file and a negative count is a failed read; only the first leaves
       `ok` set. */
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    if (write(out, block, (size_t)got) != got) {
      ok = 0;
      break;
    }
  }
  /* The call stands before `&& ok` here and in the two closes, so that both descriptors are closed
     even after an earlier failure. */
  ok = fsync(out) == 0 && ok;
  ok = close(out) == 0 && ok;
  ok = close(in) == 0 && ok;
  /* Here `ok` comes first: `to` is replaced only by a copy that was completely written and
     flushed. */
  ok = ok && rename(temp, to) == 0;
  /* The rename is a change to the folder, so it needs a flush of its own to be durable. */
  int dir = open(folder, O_RDONLY | O_DIRECTORY);
  if (dir < 0) return -1;
  ok = fsync(dir) == 0 && ok;
  ok = close(dir) == 0 && ok;
  return ok ? 0 : -1;
}
