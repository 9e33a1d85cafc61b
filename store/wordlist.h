// The word-list store: files of fixed 25-byte records (TvarWord), kept in byte order, searched
// on disk and changed by whole-file rewrites.
//
// Format. Record n starts at byte 25 * n: one length byte, then 24 character bytes of which the
// first `length` belong to the word; a writer zeroes the rest. No header, no trailer; the
// records are in non-decreasing byte order (unsigned bytes, a proper prefix first). The number
// of records is the file length / 25, rounded down: the bytes of an incomplete last record are
// never read, and a rewrite drops them. A record whose length byte exceeds 24 is read as its 24
// character bytes (the word is cut to the record), and is written back that way.
//
// Every routine opens the files it needs, works on them and closes them before it returns;
// nothing is cached. Steps whose failure the routines below call "checked" throw
// vb::Failure(Status) with the code of the failed call (see status.h for the messages).
//
// Changes never happen in place: the new content is written to a temporary file beside the
// list, flushed, and put in place of the list in one atomic step, so a failure or a killed
// process leaves the list as it was (and no temporary file once the routine has returned).
// Updaters of one list in different processes take turns (Env::LockForUpdate); readers are
// never blocked and see either the old or the new list. Insertion, removal and merging stream
// the lists through a fixed buffer, so their memory does not grow with the list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "env.h"
#include "record.h"

namespace vb {

// True when the list at `path` holds a record equal to `word` byte for byte, or, with
// ignoreCase, a record equal to it after ASCII lower-casing of both. The list is opened for
// reading only (Access::kRead), so one the user may read but not write answers as any other.
// Never throws for an input/output failure: a list that cannot be opened (missing, unreadable,
// a folder, an invalid path, held without sharing), whose size cannot be read, or whose probe
// read fails answers false. Without ignoreCase, and with it for a word without an ASCII letter, a
// list of n >= 1 records costs at most floor(log2 n) + 1 probes, read one record at a time until
// the candidates left fit in 4 KiB and then all of them in one read (RecordProbe). With it, a word
// whose exact search finds no variant is looked for letter by letter, each prefix only among the
// records of the prefix before it, so every case variant is found wherever it stands in a list in
// byte order; the look-up turns to a block scan of the records still in question once that is
// cheaper, and never costs more than one exact search, one block scan of the list and one level of
// the descent (about four binary searches).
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
// time with InsertWord gives, built by one read of each list and at most one write of the
// target (none when the target already holds every word; a missing target is created when the
// source holds a word). Both lists stream through fixed buffers, so memory does not grow
// with either, as long as the source is in byte order (as the store writes every list); a
// source found out of order, however far in, is read again whole into memory, sorted and
// without duplicates, and merges just as well, costing a second read of both lists (what the
// first attempt wrote is dropped). The update turns of both lists (Env::TurnName order, a
// shared one once) are held from the first read of the source until it is deleted, so a word
// added to either meanwhile waits and is not lost. False, with nothing changed, when the source
// cannot be opened for writing (missing, read-only, ...) or names the same file as the target,
// however the paths are spelt. A failed deletion of the source is not reported. Throws Failure for
// failed steps; then the target is unchanged and the source stays in place.
// With MergedSource::kKept (the word-list tool's merge) the source is only read: opened for
// reading (so a read-only source merges), left in place, and its turn not taken.
enum class MergedSource { kDeleted, kKept };
bool MergeWordList(const std::string& target, const std::string& source, Env& env = Env::Default(),
                   MergedSource after = MergedSource::kDeleted);

}  // namespace vb
