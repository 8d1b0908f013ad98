#include <gtest/gtest.h>

#include <map>

#include "automation_test_support.h"
#include "notes_platform/automation/design_kinds.h"

using namespace automation_test;

namespace {

// One note of each kind a selector chooses, as a designer's tools would write it.
NOTEID addNoteOfKind(notes::store::Database& db, NoteKind kind) {
  const KindMark mark = kindMark(kind);
  notes::store::Note note(mark.noteClass);
  note.appendItem({"$TITLE", ITEM_SUMMARY, notes::store::encodeText(u"Element")});
  if (!mark.flag.isEmpty()) note.appendItem({"$Flags", ITEM_SUMMARY, notes::store::encodeText(mark.flag)});
  if (kind == NoteKind::Profile)
    note.appendItem({"$Name", ITEM_SUMMARY, notes::store::encodeText(profileNoteName("Setup"))});
  return saveNote(db, note);
}

}  // namespace

TEST(NoteCollection, EachSelectorChoosesItsOwnKindOfNote) {
  Installation home;
  auto store = home.createDatabase("apps/design.nsf");
  std::map<NoteSelector, NOTEID> expected;
  for (int s = 0; s <= static_cast<int>(NoteSelector::Views); ++s) {
    const auto selector = static_cast<NoteSelector>(s);
    if (selector == NoteSelector::Acl) continue;  // every database has its ACL note
    expected[selector] = addNoteOfKind(*store, selectedKind(selector));
  }
  auto db = backEndSession()->GetDatabase("", "apps/design.nsf");

  for (const auto& [selector, id] : expected) {
    auto collection = db->CreateNoteCollection(false);
    collection->setSelector(selector, true);
    collection->BuildCollection();
    EXPECT_EQ(collection->Count(), 1) << static_cast<int>(selector);
    EXPECT_EQ(collection->GetFirstNoteID(), hexId(id)) << static_cast<int>(selector);
  }
  auto acl = db->CreateNoteCollection(false);
  acl->setSelectAcl(true);
  acl->BuildCollection();
  ASSERT_EQ(acl->Count(), 1);
  EXPECT_EQ(acl->GetFirstNoteID(), "FFFF0040");
  EXPECT_EQ(acl->GetNextNoteID("FFFF0040"), "");
  auto aclNote = db->GetDocumentByID("FFFF0040");
  ASSERT_TRUE(aclNote);
  EXPECT_EQ(aclNote->NoteID(), "FFFF0040");
  EXPECT_TRUE(aclNote->GetItemValue("$ACLEntries").contains("-Default-: Designer, create documents"));
  EXPECT_THROW(aclNote->Save(true, false), NotesError);  // the ACL changes through its own tables only
  acl->setSelectionFormula("@False");
  acl->BuildCollection();
  EXPECT_EQ(acl->Count(), 0);

  auto everything = db->CreateNoteCollection(true);
  everything->BuildCollection();
  EXPECT_EQ(everything->Count(), static_cast<int>(expected.size()) + 1);
  QString id = everything->GetFirstNoteID();
  int walked = 0;
  for (; !id.isEmpty(); id = everything->GetNextNoteID(id)) ++walked;
  EXPECT_EQ(walked, everything->Count());
}

TEST(NoteCollection, SelectAllNotesFalseThenNamedSelectorsAndABooleanFormula) {
  Installation home;
  auto store = home.createDatabase("apps/design.nsf");
  const NOTEID view = addNoteOfKind(*store, NoteKind::View);
  const NOTEID folder = addNoteOfKind(*store, NoteKind::Folder);
  const NOTEID form = addNoteOfKind(*store, NoteKind::Form);
  addNoteOfKind(*store, NoteKind::Subform);
  addDocument(*store, {{"Subject", "data"}});
  auto db = backEndSession()->GetDatabase("", "apps/design.nsf");

  auto collection = db->CreateNoteCollection(true);
  collection->SelectAllNotes(false);
  collection->setSelectViews(true);
  collection->setSelectFolders(true);
  collection->setSelectForms(true);
  EXPECT_TRUE(collection->SelectViews());
  EXPECT_FALSE(collection->SelectDocuments());
  collection->setSelectionFormula(true);
  EXPECT_EQ(collection->SelectionFormula(), "@True");
  collection->BuildCollection();
  EXPECT_EQ(collection->GetFirstNoteID(), hexId(view));
  EXPECT_EQ(collection->GetNextNoteID(hexId(view)), hexId(folder));
  EXPECT_EQ(collection->GetNextNoteID(hexId(folder)), hexId(form));
  EXPECT_EQ(collection->GetNextNoteID(hexId(form)), "");

  collection->setSelectionFormula(false);
  collection->BuildCollection();
  EXPECT_EQ(collection->Count(), 0);
  collection->setSelectionFormula(QStringLiteral("@Contains($Flags; \"F\")"));
  collection->BuildCollection();
  EXPECT_EQ(collection->GetFirstNoteID(), hexId(folder));
  EXPECT_EQ(collection->Count(), 1);

  auto nothing = db->CreateNoteCollection(false);
  nothing->setSelectionFormula(true);  // a formula alone chooses no class of note
  nothing->BuildCollection();
  EXPECT_EQ(nothing->Count(), 0);
  EXPECT_EQ(nothing->GetFirstNoteID(), "");
}

// A walk through a collection opens its documents by ID several at a time: each is the note as the
// database held it when the walk came near it, a note deleted before that is Nothing, and a save of one
// that another connection changed meanwhile meets the conflict check instead of overwriting it.
TEST(NoteCollection, AWalkOpensItsDocumentsByIdAsTheDatabaseHoldsThem) {
  constexpr std::size_t kBatch = notes::store::Database::kHeadBatch;
  constexpr std::size_t kNotes = 2 * kBatch + 20;
  const std::size_t deleted = kBatch + 10, changed = 2 * kBatch + 3, changedAt = kBatch + 1;
  Installation home;
  auto store = home.createDatabase("apps/many.nsf");
  std::vector<NOTEID> ids;
  for (std::size_t n = 0; n < kNotes; ++n)
    ids.push_back(addDocument(*store, {{"Subject", QStringLiteral("note %1").arg(n)}}));
  auto db = backEndSession()->GetDatabase("", "apps/many.nsf");
  auto collection = db->CreateNoteCollection(false);
  collection->setSelector(NoteSelector::Documents, true);
  collection->BuildCollection();
  ASSERT_EQ(collection->Count(), static_cast<int>(kNotes));
  auto other = notes::store::Database::open(home.store(), u"", u"apps/many.nsf");
  other->deleteNote(ids[deleted]);
  auto change = [&](std::size_t n, const char16_t* subject) {
    notes::store::Note theirs = other->openNote(ids[n]);
    theirs.setItem(u"Subject", notes::store::encodeText(subject), ITEM_SUMMARY);
    other->saveNote(theirs);
  };

  std::size_t n = 0;
  for (QString id = collection->GetFirstNoteID(); !id.isEmpty(); id = collection->GetNextNoteID(id), ++n) {
    ASSERT_EQ(id, hexId(ids[n]));
    auto doc = db->GetDocumentByID(id);
    if (n == deleted) {
      EXPECT_FALSE(doc);
      continue;
    }
    ASSERT_TRUE(doc) << n;
    EXPECT_EQ(doc->NoteID(), id);
    if (n == 1) {
      change(1, u"theirs");
      doc->ReplaceItemValue("Subject", "mine");
      EXPECT_FALSE(doc->Save(false, false));
      continue;
    }
    if (n == changedAt) change(changed, u"changed before the walk came near");
    const QString expected =
        n == changed ? QStringLiteral("changed before the walk came near") : QStringLiteral("note %1").arg(n);
    EXPECT_EQ(doc->GetItemValue("Subject"), QVariantList{expected}) << n;
    // Asked for again, the note is opened alone, as a document of its own.
    if (n == 2) {
      EXPECT_EQ(db->GetDocumentByID(id)->GetItemValue("Subject"), QVariantList{expected});
    }
  }
  EXPECT_EQ(n, kNotes);
  EXPECT_EQ(notes::store::decodeTexts(other->openNote(ids[1]).item(u"Subject")->value)->first(), "theirs");
}
