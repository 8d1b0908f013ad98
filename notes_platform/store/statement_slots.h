#pragma once

namespace notes::store {

// The slots of a database connection's prepared statements (Connection::cached).
enum Slot : int {
  kLoadNote,
  kNoteState,
  kProtectionItems,
  kNextNoteId,
  kInsertNote,
  kUpdateNote,
  kDeleteItems,
  kInsertItem,
  kInsertObject,
  kObjectOwner,
  kNoteObjects,
  kDeleteObject,
  kDeleteNoteObjects,
  kDeleteNoteRow,
  kMakeStub,
  kNoteIds,
  kFindUnid,
  kSpecialNote,
  kDesignTitles,
  kReadHeader,
  kReadObject,
  kDropStubOfUnid,
  kDataVersion,
  kSize,
  kHasFullText,
  kFullTextDelete,
  kFullTextInsert,
  kProfileNames,
  kHasProfileIndex,
  kUpdateItem,
  kDeleteItemsFrom,
  kScannedNoteHeader,
  kNoteHead,
  kNoteHeads,
  kNoteItems,
  kNoteItemsBatch,
  kProfileNamesScan,
};

}  // namespace notes::store
