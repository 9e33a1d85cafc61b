/* The floors of the store's steps: the least that the system's own calls take for the same
   work on a word-list file, in plain C over POSIX. The benchmark sets the store against them. */
#ifndef VB_BENCH_FLOORS_H_
#define VB_BENCH_FLOORS_H_

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The binary search of a look-up: open, fstat, one 25-byte pread per probe, close. The probes
   are those of the store's exact look-up (the middle of [lo, hi], lo = mid + 1 or hi = mid - 1).
   1 when a record equals the `length` bytes of `word`, 0 when none does, -1 when a call fails. */
int floor_lookup(const char* path, const char* word, size_t length);

/* Reads the whole file with read() in blocks of 64 KiB: open, reads until the end, close. The
   sum of the bytes read (so that the reads cannot be left out), -1 when a call fails. */
long long floor_read(const char* path);

/* A durable copy, the least a whole-file rewrite does: `from` is copied to a new file `temp` in
   64 KiB blocks, `temp` is flushed (fsync), closed and renamed to `to`, and the folder `folder`
   is flushed. 0 on success, -1 when a call fails. */
int floor_durable_copy(const char* from, const char* temp, const char* to, const char* folder);

#ifdef __cplusplus
}
#endif

#endif
