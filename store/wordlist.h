// The word-list store's routines: look-up, insertion, removal and merging of lists of records
// (record.h) kept in byte order.
//
// Every routine opens the files it needs, works on them and closes them before it returns;
// nothing is cached. Steps whose failure the routines below call "checked" throw
// vb::Failure(Status) with the code of the failed call (status.h).
//
// Changes never happen in place: the new content is written to a temporary file beside the
// list, flushed, and put in place of the list in one atomic step, so a failure or a killed
// process leaves the list as it was (and no temporary file once the routine has returned).
// Updaters of one folder take turns (Env::LockForUpdate); readers are never blocked and see
// either the old or the new list. Insertion, removal and merging stream the lists through a
// fixed buffer, so their memory does not grow with the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "env.h"
#include "record.h"

namespace vb {

// True when the list at `path` holds a record equal to `word` byte for byte, or, with
// ignoreCase, a record equal to it after ASCII lower-casing of both, wherever that record stands
// in a list in byte order. The list is opened for reading only (Access::kRead). Never throws for
// an input/output failure: a list that cannot be opened (missing, unreadable, a folder, an invalid
// path, held without sharing), whose size cannot be read, or whose read fails answers false.
// Without ignoreCase (and with it for a word without an ASCII letter) a list of n >= 1 records
// costs at most floor(log2 n) + 1 probes, read a record a call until the candidates left fit in
// 32 KiB and then all in one call of at most 32 KiB (a million records: at most 11 calls); with
// it, at most one exact search, one block scan of the list and one level of the case descent.
// How: docs/design/lookup.md.
bool FindWord(const std::string& word, const std::string& path, bool ignoreCase,
              Env& env = Env::Default());

// The changes below open their lists for writing (Access::kReadWrite), also the source of a merge,
// which is deleted afterwards: a list the user may read but not write is left as it is.
//
// Adds `word` (compared in full, stored cut to 24 characters) at its place in byte order.
// True when the list was written: created holding the word (it could not be opened) or
// rewritten with the word inserted; false when it already held the word byte for byte (then
// nothing is written). The word is looked up on the open list; a look-up that cannot read it
// fails the insertion rather than answering "absent". Throws Failure: a list that can be
// neither opened nor created gives the code of the failed create (5 for a read-only list, 3 for
// a missing folder or an empty path); failed size, read, write, flush, close or replace steps,
// those of the look-up included, give their codes.
bool InsertWord(const std::string& word, const std::string& path, Env& env = Env::Default());

// Drops every record equal to `word` (with ignoreCase: equal after ASCII lower-casing of
// both), when FindWord with the same flag finds the word; deletes the list when no record is
// left (a failed deletion leaves an empty list and is not reported). True when records were
// dropped; false when the list could not be opened for writing (missing, read-only, ...) or does
// not hold the word, and then nothing is changed. The list's update turn is held until an empty
// list is deleted. Throws Failure for failed size, read, write, flush, close or replace steps,
// those of the look-up included.
bool RemoveWord(const std::string& word, const std::string& path, bool ignoreCase,
                Env& env = Env::Default());

// Moves every word of the list `source` into the list `target` and deletes `source`. For a
// target in byte order the result is byte for byte what inserting the source's words one at a
// time with InsertWord gives; the target is written at most once (not at all when it holds every
// word already; a missing target is created when the source holds a word), and memory does not
// grow with either list while the source is in byte order. The update turns of both lists are
// held from the first read of the source until it is deleted, so a word added to either
// meanwhile is not lost. False, with nothing changed, when the source cannot be opened for
// writing (missing, read-only, ...) or names the same file as the target, however the paths are
// spelt. A failed deletion of the source is not reported. Throws Failure for failed steps; then
// the target is unchanged and the source stays in place. How a source out of order merges:
// docs/design/merge.md.
// With MergedSource::kKept (the word-list tool's merge) the source is only read: opened for
// reading (so a read-only source merges), left in place, and its turn not taken.
enum class MergedSource { kDeleted, kKept };
bool MergeWordList(const std::string& target, const std::string& source, Env& env = Env::Default(),
                   MergedSource after = MergedSource::kDeleted);

}  // namespace vb
