/* The floors of a look-up and of a scan on Windows: the least that the system's own file calls
   take for the same work on a word list, in plain C over the Win32 file API, to run in the same
   Wine prefix beside the library:
     file_floors.exe LIST WORDS CALLS PART
   WORDS holds one word a line in the list's code page. PART "lookup" times the first below and
   prints "found N of M" after it, "read" the second:
     lookup MS   the milliseconds a word of WORDS takes: open, size, the probes of the binary
                 search (a seek and a 25-byte read each, as the store's exact look-up probes),
                 close
     read MS     the milliseconds of one read of the whole list in order in 64 KiB reads (open,
                 the reads, close), the mean of CALLS in a row */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kRecord = 25, kMaxChars = 24, kBlock = 65536, kMaxWords = 200000 };

static double Now(void) {
  static LARGE_INTEGER frequency;
  LARGE_INTEGER now;
  if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return (double)now.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

static int CompareRecord(const unsigned char* record, const char* word, size_t length) {
  size_t chars = record[0] > kMaxChars ? kMaxChars : record[0];
  size_t n = chars < length ? chars : length;
  int c = n == 0 ? 0 : memcmp(record + 1, word, n);
  if (c != 0) return c;
  return chars == length ? 0 : (chars < length ? -1 : 1);
}

static HANDLE Open(const char* path) {
  return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
}

/* 1 when a record holds `word`, 0 when none does, -1 when a call fails. */
static int Lookup(const char* path, const char* word, size_t length) {
  HANDLE file = Open(path);
  LARGE_INTEGER size;
  long long lo = 0, hi;
  int found = 0;
  if (file == INVALID_HANDLE_VALUE) return -1;
  if (!GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return -1;
  }
  hi = size.QuadPart / kRecord - 1;
  while (!found && lo <= hi) {
    long long mid = lo + (hi - lo) / 2;
    unsigned char record[kRecord];
    LARGE_INTEGER at;
    DWORD got = 0;
    at.QuadPart = mid * kRecord;
    if (!SetFilePointerEx(file, at, NULL, FILE_BEGIN) ||
        !ReadFile(file, record, kRecord, &got, NULL) || got != kRecord) {
      CloseHandle(file);
      return -1;
    }
    int c = CompareRecord(record, word, length);
    if (c == 0)
      found = 1;
    else if (c > 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return CloseHandle(file) ? found : -1;
}

/* The bytes read, -1 when a call fails. */
static long long ReadAll(const char* path) {
  static unsigned char block[kBlock];
  HANDLE file = Open(path);
  long long sum = 0;
  if (file == INVALID_HANDLE_VALUE) return -1;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, block, sizeof block, &got, NULL)) {
      CloseHandle(file);
      return -1;
    }
    if (got == 0) break;
    sum += got;
  }
  return CloseHandle(file) ? sum : -1;
}

int main(int argc, char** argv) {
  static char text[4 << 20];
  static char* words[kMaxWords];
  size_t count = 0, i;
  int calls, found = 0;
  double start;
  FILE* in;
  if (argc != 5 || (strcmp(argv[4], "lookup") != 0 && strcmp(argv[4], "read") != 0)) {
    fprintf(stderr, "usage: file_floors LIST WORDS CALLS lookup|read\n");
    return 2;
  }
  calls = atoi(argv[3]);
  if (strcmp(argv[4], "read") == 0) {
    start = Now();
    for (i = 0; i < (size_t)calls; ++i) {
      if (ReadAll(argv[1]) < 0) {
        fprintf(stderr, "file_floors: the read failed: %lu\n", GetLastError());
        return 1;
      }
    }
    printf("read %.4f\n", (Now() - start) / (calls > 0 ? calls : 1));
    return 0;
  }
  in = fopen(argv[2], "rb");
  if (!in) {
    fprintf(stderr, "file_floors: cannot open %s\n", argv[2]);
    return 1;
  }
  text[fread(text, 1, sizeof text - 1, in)] = '\0';
  fclose(in);
  for (char* line = strtok(text, "\r\n"); line && count < kMaxWords; line = strtok(NULL, "\r\n"))
    words[count++] = line;
  if (count == 0) return 1;

  start = Now();
  for (i = 0; i < count; ++i) {
    int r = Lookup(argv[1], words[i], strlen(words[i]));
    if (r < 0) {
      fprintf(stderr, "file_floors: a look-up failed: %lu\n", GetLastError());
      return 1;
    }
    found += r;
  }
  printf("lookup %.4f\n", (Now() - start) / (double)count);
  printf("found %d of %lu\n", found, (unsigned long)count);
  return 0;
}
