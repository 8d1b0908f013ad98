#pragma once

#include <QString>
#include <map>
#include <set>
#include <string>

#include "notes_platform/capi/notes_capi.h"

// Stands in front of the C API library for one test: counts what the program obtains from it and
// gives back (starts, databases, notes, computations, memory handles, locks), and makes chosen
// functions fail. One at a time.
class CapiTracker {
 public:
  CapiTracker();
  ~CapiTracker();
  CapiTracker(const CapiTracker&) = delete;
  CapiTracker& operator=(const CapiTracker&) = delete;

  // The function answers with this status and obtains nothing, without reaching the library: from its
  // fromCall-th call on (the first by default), so that a later call of it can be the one that fails.
  void failWith(const std::string& exportName, STATUS status, int fromCall = 1);
  // The library lacks the function from now on: its next call raises run-time error 453.
  void remove(const std::string& exportName);
  // A case of a failure table: failWith when status is not 0, else remove.
  void failOrRemove(const std::string& exportName, STATUS status, int fromCall = 1) {
    if (status)
      failWith(exportName, status, fromCall);
    else
      remove(exportName);
  }

  // What is still held, as "2 starts, 1 database"; "" when everything obtained was given back.
  QString unreleased() const;
  // Gives back, straight to the library, what the program still holds: after a test that made a
  // release fail on purpose, so that nothing stays open for the tests after it.
  void releaseLeftovers();
  // How often the function was called.
  int calls(const std::string& exportName) const;

  // Used by the stand-in functions.
  static CapiTracker& current();
  void count(const char* exportName) { ++calls_[exportName]; }
  bool fails(const char* exportName, STATUS* status) const;

  int starts = 0;
  std::set<DHANDLE> databases, notes, computations, memory;
  std::map<DHANDLE, int> locks;

 private:
  void install();

  struct Failure {
    STATUS status;
    int fromCall;
  };
  std::map<std::string, Failure> failures_;
  std::set<std::string> removed_;
  std::map<std::string, int> calls_;
};

// How many memory handles the library holds allocated, asked of the library the program binds.
DWORD liveMemoryHandles();
