#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "automation_test_support.h"
#include "notes_platform/automation/design_kinds.h"
#include "notes_platform/automation/view_format.h"

using namespace automation_test;

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = home.createDatabase("apps/crm.nsf", "CRM");
    acme = addDocument(*store, {{"Form", "Company"}, {"Name", "acme"}, {"Country", "DE"}, {"Size", 50}});
    zeta = addDocument(*store, {{"Form", "Company"}, {"Name", "Zeta"}, {"Country", "US"}, {"Size", 7}});
    bolt = addDocument(
        *store, {{"Form", "Company"}, {"Name", "Bolt"}, {"Country", QStringList{"DE", "FR"}}, {"Size", 12}});
    addDocument(*store, {{"Form", "Contact"}, {"Name", "Ann"}});
    // A profile document is no document of any view.
    addDocument(*store, {{"$Name", profileNoteName("Settings")}, {"Form", "Company"}, {"Name", "Aaron"}});

    ViewDesign byName;
    byName.title = "Companies|byname";
    byName.selectionFormula = R"(SELECT Form = "Company")";
    byName.columns = {{"Name", "Name", {}, true}, {"Size", "Size", {}, false}};
    saveNote(*store, *byName.toNote());
    ViewDesign bySize;
    bySize.title = "By Size";
    bySize.selectionFormula = R"(SELECT Form = "Company")";
    bySize.columns = {{"Size", {}, "Size * 2", true, true}};
    saveNote(*store, *bySize.toNote());
    ViewDesign byCountry;
    byCountry.title = "By Country";
    byCountry.selectionFormula = R"(SELECT Form = "Company")";
    byCountry.columns = {{"Country", "Country", {}, true, false, true}, {"Name", "Name", {}, true}};
    saveNote(*store, *byCountry.toNote());
    ViewDesign unsorted;
    unsorted.title = "All";
    saveNote(*store, *unsorted.toNote());

    db = backEndSession()->GetDatabase("", "apps/crm.nsf");
  }

  static QList<NOTEID> documents(const std::shared_ptr<NotesView>& view) {
    QList<NOTEID> out;
    for (auto doc = view->GetFirstDocument(); doc; doc = view->GetNextDocument(doc))
      out << doc->NoteID().toUInt(nullptr, 16);
    return out;
  }

  // "#" for a category entry, else the document's Name.
  static QStringList entries(const std::shared_ptr<NotesView>& view) {
    QStringList out;
    auto all = view->AllEntries();
    for (auto entry = all->GetFirstEntry(); entry; entry = all->GetNextEntry(entry))
      out << (entry->IsDocument() ? entry->Document()->GetItemValue("Name").first().toString()
                                  : QStringLiteral("#"));
    return out;
  }

  Installation home;
  std::shared_ptr<notes::store::Database> store;
  NOTEID acme = 0, zeta = 0, bolt = 0;
  std::shared_ptr<NotesDatabase> db;
};

TEST_F(ViewTest, DocumentsInTheOrderOfTheSortedColumns) {
  auto byName = db->GetView("byname");
  EXPECT_EQ(byName->Name(), "Companies");
  EXPECT_EQ(byName->EntryCount(), 3);
  EXPECT_EQ(documents(byName), (QList<NOTEID>{acme, bolt, zeta}));                  // case does not count
  EXPECT_EQ(documents(db->GetView("By Size")), (QList<NOTEID>{acme, bolt, zeta}));  // descending, computed
  EXPECT_EQ(db->GetView("All")->EntryCount(), 4);
  EXPECT_EQ(documents(db->GetView("All")).first(), acme);
}

TEST_F(ViewTest, CategoriesStandAboveTheirDocuments) {
  auto byCountry = db->GetView("By Country");
  EXPECT_EQ(entries(byCountry), QStringList({"#", "acme", "Bolt", "#", "Bolt", "#", "Zeta"}));
  EXPECT_EQ(byCountry->AllEntries()->Count(), 7);
  EXPECT_EQ(byCountry->EntryCount(), 4);
  EXPECT_EQ(byCountry->AllEntries()->GetFirstEntry()->Document(), nullptr);
}

TEST_F(ViewTest, KeysAreLookedUpInTheFirstSortedColumn) {
  auto byName = db->GetView("Companies");
  EXPECT_EQ(byName->GetEntryByKey("ZETA", true)->Document()->NoteID(), hexId(zeta));
  EXPECT_EQ(byName->GetEntryByKey("Ze", true), nullptr);
  EXPECT_EQ(byName->GetEntryByKey("Ze", false)->Document()->NoteID(), hexId(zeta));
  EXPECT_EQ(byName->GetEntryByKey("Nobody", true), nullptr);
  EXPECT_EQ(db->GetView("By Size")->GetEntryByKey(24.0, true)->Document()->NoteID(), hexId(bolt));
  EXPECT_EQ(db->GetView("All")->GetEntryByKey("acme", true), nullptr);  // no sorted column

  auto entry = db->GetView("By Country")->GetEntryByKey("fr", true);
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->IsDocument());
  EXPECT_EQ(entry->Document()->NoteID(), hexId(bolt));
}

TEST_F(ViewTest, WhatTheViewShowsFollowsTheDatabasesChanges) {
  auto byName = db->GetView("Companies");
  EXPECT_EQ(byName->EntryCount(), 3);
  addDocument(*store, {{"Form", "Company"}, {"Name", "Delta"}});  // another connection's change
  EXPECT_EQ(byName->EntryCount(), 4);
  auto delta = byName->GetEntryByKey("Delta", true)->Document();
  delta->ReplaceItemValue("Form", "Former company");
  delta->Save(true, false);
  EXPECT_EQ(byName->EntryCount(), 3);
}

TEST_F(ViewTest, RemoveAllDeletesTheViewsDocumentsOnce) {
  auto all = db->GetView("By Country")->AllEntries();
  all->RemoveAll(true);
  EXPECT_EQ(db->GetView("By Country")->EntryCount(), 0);
  EXPECT_EQ(db->GetView("All")->EntryCount(), 1);  // the contact
}

TEST_F(ViewTest, DocumentsAUserMayNotReadAreNotShown) {
  auto doc = db->GetDocumentByID(hexId(zeta));
  doc->ReplaceItemValue("Readers", QStringList{"CN=Boss/O=Acme"})->setIsReaders(true);
  doc->Save(true, false);
  // Jane is no reader of it any more, and she is no Author either: the view leaves it out for her.
  EXPECT_EQ(documents(db->GetView("Companies")), (QList<NOTEID>{acme, bolt}));
}

TEST_F(ViewTest, TextsSortAsTheyCompareWithoutRegardToCase) {
  // Accents, letters whose case pairs lie far apart, texts that differ only in case (then the note ID
  // decides), texts that begin alike for long, the empty text; and in a second database letters outside
  // the basic plane (surrogate pairs) too, ascending and descending.
  const QStringList plain{"éclair",
                          "Eclair",
                          "eclair",
                          "ÉCLAIR",
                          "Zeta",
                          "ärger",
                          "Arger",
                          "Straße",
                          "STRASSE",
                          "ǆ",
                          "Ǆ",
                          "ǅ",
                          "\u212A",
                          "k",
                          "K",
                          "Ω",
                          "\u2126",
                          "ω",
                          "ſ",
                          "s",
                          "",
                          "10",
                          "9",
                          "İ",
                          "i",
                          "ı",
                          "Minutes of the meeting",
                          "minutes of the meeting 2",
                          "MINUTES OF THE MEETING",
                          "Minutes of the meeting 10"};
  const QStringList surrogates{"\U0001D49C", "a\U0001D49C", "\U00010428", "\U00010400"};
  for (const QStringList& names : {plain, plain + surrogates}) {
    const QString file = QStringLiteral("apps/names%1.nsf").arg(names.size());
    auto sorted = home.createDatabase(file);
    std::vector<std::pair<QString, NOTEID>> documentsByName;
    for (const QString& name : names)
      documentsByName.emplace_back(name, addDocument(*sorted, {{"Name", name}}));
    for (const bool descending : {false, true}) {
      ViewDesign byName;
      byName.title = descending ? "Down" : "Up";
      byName.columns = {{"Name", "Name", {}, true, descending}};
      saveNote(*sorted, *byName.toNote());
      auto expected = documentsByName;
      std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
        int c = QString::compare(a.first, b.first, Qt::CaseInsensitive);
        if (descending) c = -c;
        return c != 0 ? c < 0 : a.second < b.second;
      });
      QList<NOTEID> ids;
      for (const auto& [name, id] : expected) ids << id;
      EXPECT_EQ(documents(backEndSession()->GetDatabase("", file)->GetView(byName.title)), ids)
          << file.toStdString() << " " << byName.title.toStdString();
    }
  }
}

TEST_F(ViewTest, DocumentsAUserMayNotReadStayOutWhicheverItemsTheViewReads) {
  const NOTEID yuma = addDocument(*store, {{"Form", "Company"}, {"Name", "Yuma"}});
  for (const auto& [id, reader] :
       {std::pair{zeta, "CN=Boss/O=Acme"}, std::pair{yuma, "CN=Jane Doe/O=Acme"}}) {
    auto doc = db->GetDocumentByID(hexId(id));
    doc->ReplaceItemValue("Readers", QStringList{reader})->setIsReaders(true);
    doc->Save(true, false);
  }
  // The selection reads the Readers item itself; another names the items it reads only when it runs.
  for (const QString& selection : {QString(R"(SELECT Form = "Company" & @Elements(Readers) < 2)"),
                                   QString(R"(SELECT @GetField("Fo" + "rm") = "Company")")}) {
    ViewDesign view;
    view.title = "Readable";
    view.selectionFormula = selection;
    view.columns = {{"Name", "Name", {}, true}};
    NOTEID note = saveNote(*store, *view.toNote());
    auto fresh = backEndSession()->GetDatabase("", "apps/crm.nsf");
    EXPECT_EQ(documents(fresh->GetView("Readable")), (QList<NOTEID>{acme, bolt, yuma}))
        << selection.toStdString();
    store->deleteNote(note, UPDATE_NOSTUB);
  }
}

TEST_F(ViewTest, ColumnsMayBeComputedFromTheDocumentsThemselves) {
  ViewDesign byId;
  byId.title = "By ID";
  byId.selectionFormula = R"(SELECT Form = "Company")";
  byId.columns = {{"ID", {}, "@Text(@DocumentUniqueID)", true}};
  saveNote(*store, *byId.toNote());
  QList<std::pair<QString, NOTEID>> expected;
  for (NOTEID id : {acme, zeta, bolt})
    expected << std::pair{db->GetDocumentByID(hexId(id))->UniversalID(), id};
  std::sort(expected.begin(), expected.end());
  QList<NOTEID> ids;
  for (const auto& [unid, id] : expected) ids << id;
  EXPECT_EQ(documents(backEndSession()->GetDatabase("", "apps/crm.nsf")->GetView("By ID")), ids);
}

// A walk opens the view's documents several at a time, through the view or its entries; each document
// handed out is its own. Inside a batch the walk goes on in the view as it was when the batch was opened
// (a changed document still shows what it holds when its items are read); from the next batch on it sees
// what another connection changed.
TEST_F(ViewTest, AWalkSeesWhatOthersChangeWhileItWalks) {
  // Between acme and Bolt, enough documents that Bolt and Zeta come in a later batch than acme.
  for (std::size_t i = 0; i < notes::store::Database::kHeadBatch; ++i)
    addDocument(*store, {{"Form", "Company"}, {"Name", QStringLiteral("b%1").arg(i, 3, 10, QChar(u'0'))}});
  auto view = db->GetView("Companies");
  auto first = view->GetFirstDocument();
  auto again = view->GetFirstDocument();
  first->ReplaceItemValue("Name", "changed in memory");
  EXPECT_EQ(again->GetItemValue("Name").first().toString(), "acme");
  auto entries = view->AllEntries();
  auto entry = entries->GetFirstEntry();
  EXPECT_EQ(entry->Document()->GetItemValue("Name").first().toString(), "acme");

  store->deleteNote(bolt);
  notes::store::Note changed = store->openNote(zeta);
  changed.setItem(u"Name", notes::store::encodeText(u"Zeta Ltd"), ITEM_SUMMARY);
  store->saveNote(changed);
  QStringList walked;
  for (auto next = view->GetNextDocument(again); next; next = view->GetNextDocument(next))
    walked << next->GetItemValue("Name").first().toString();
  ASSERT_EQ(walked.size(), int(notes::store::Database::kHeadBatch) + 1);
  EXPECT_EQ(walked.back(), "Zeta Ltd");
  EXPECT_FALSE(walked.contains("Bolt"));
  for (std::size_t i = 0; i <= notes::store::Database::kHeadBatch; ++i) entry = entries->GetNextEntry(entry);
  EXPECT_FALSE(entry->Document());  // Bolt's entry, made before it was deleted
  EXPECT_EQ(entries->GetNextEntry(entry)->Document()->GetItemValue("Name").first().toString(), "Zeta Ltd");
}

// A walk that asks many documents for the same few items has those items of the rest of the view read
// ahead in one pass. Each document still shows its own first item of the name, or none, and a change
// made during the walk, by another connection or by the walk itself, shows in the documents after it;
// through the view and through its entries alike.
TEST_F(ViewTest, AWalkAskingManyDocumentsForAFewItemsGetsEachOnesOwn) {
  const int count = 400;
  std::map<QString, NOTEID> ids;
  for (int i = 0; i < count; ++i) {
    const QString name = QStringLiteral("n%1").arg(i, 3, 10, QChar(u'0'));
    Fields fields{{"Form", "Company"}, {"Name", name}};
    if (i % 7 == 0) fields.push_back({"Name", "a second name"});
    if (i % 5 != 0) fields.push_back({"Size", i});
    ids[name] = addDocument(*store, fields);
  }
  QStringList expected{"acme", "Bolt"};
  for (int i = 0; i < count; ++i) expected << QStringLiteral("n%1").arg(i, 3, 10, QChar(u'0'));
  expected << "Zeta";

  for (const bool throughEntries : {false, true}) {
    SCOPED_TRACE(throughEntries ? "entries" : "view");
    const double changedSize = throughEntries ? 8888 : 9999;
    const double ownSize = throughEntries ? 3434 : 4242;
    auto view = db->GetView("Companies");
    auto entries = view->AllEntries();
    auto entry = entries->GetFirstEntry();
    auto doc = throughEntries ? entry->Document() : view->GetFirstDocument();
    QStringList names;
    while (doc) {
      const QString name = doc->GetItemValue("Name").first().toString();
      const QVariant size = doc->GetItemValue("Size").first();
      const bool hasSize = doc->HasItem("SIZE");
      names << name;
      const int i = name.startsWith(u'n') ? name.mid(1).toInt() : -1;
      if (i == 150) {  // someone else changes a document further down the view
        notes::store::Note changed = store->openNote(ids["n250"]);
        changed.setItem(u"Size", notes::store::encodeNumber(changedSize), ITEM_SUMMARY);
        store->saveNote(changed);
      }
      if (i == 200) {
        doc->ReplaceItemValue("Size", ownSize);
        ASSERT_TRUE(doc->Save(true, false));
        EXPECT_EQ(doc->GetItemValue("Size").first().toDouble(), ownSize);
      } else if (i >= 0) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(hasSize, i % 5 != 0 || i == 250);
        EXPECT_EQ(size, i == 250     ? QVariant(changedSize)
                        : i % 5 != 0 ? QVariant(double(i))
                                     : QVariant(QString()));
      }
      if (throughEntries) {
        entry = entries->GetNextEntry(entry);
        doc = entry ? entry->Document() : nullptr;
      } else {
        doc = view->GetNextDocument(doc);
      }
    }
    EXPECT_EQ(names, expected);
  }
}
