#include "bench/support/realistic_documents.h"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include "notes_platform/capi/timedate.h"
#include "notes_platform/sample/items.h"

namespace bench {
namespace {

namespace items = notes::sample::items;

const QStringList kWords = {
    QStringLiteral("the"),       QStringLiteral("quarterly"), QStringLiteral("figures"),
    QStringLiteral("show"),      QStringLiteral("that"),      QStringLiteral("our"),
    QStringLiteral("customers"), QStringLiteral("in"),        QStringLiteral("northern"),
    QStringLiteral("region"),    QStringLiteral("ordered"),   QStringLiteral("more"),
    QStringLiteral("than"),      QStringLiteral("expected"),  QStringLiteral("please"),
    QStringLiteral("review"),    QStringLiteral("attached"),  QStringLiteral("proposal"),
    QStringLiteral("before"),    QStringLiteral("meeting"),   QStringLiteral("on"),
    QStringLiteral("thursday"),  QStringLiteral("and"),       QStringLiteral("send"),
    QStringLiteral("comments"),  QStringLiteral("to"),        QStringLiteral("whole"),
    QStringLiteral("team"),      QStringLiteral("budget"),    QStringLiteral("for"),
    QStringLiteral("next"),      QStringLiteral("year"),      QStringLiteral("includes"),
    QStringLiteral("travel"),    QStringLiteral("training"),  QStringLiteral("new"),
    QStringLiteral("servers"),   QStringLiteral("database"),  QStringLiteral("replica"),
    QStringLiteral("schedule"),  QStringLiteral("delivery"),  QStringLiteral("contract"),
    QStringLiteral("signed"),    QStringLiteral("last"),      QStringLiteral("week"),
    QStringLiteral("invoice"),   QStringLiteral("payment"),   QStringLiteral("terms"),
    QStringLiteral("thirty"),    QStringLiteral("days"),      QStringLiteral("shipment"),
    QStringLiteral("warehouse"), QStringLiteral("inventory"), QStringLiteral("report"),
    QStringLiteral("monthly"),   QStringLiteral("sales"),     QStringLiteral("office"),
    QStringLiteral("closed"),    QStringLiteral("holiday"),   QStringLiteral("agenda"),
    QStringLiteral("minutes"),   QStringLiteral("action"),    QStringLiteral("items"),
    QStringLiteral("owner"),
};

// A small generator of its own, so that document n is the same on every machine.
class Words {
 public:
  explicit Words(int n) : state_(static_cast<quint32>(n) * 2654435761u + 12345u) {}
  QString next() {
    state_ = state_ * 1664525u + 1013904223u;
    return kWords[static_cast<qsizetype>((state_ >> 8) % static_cast<quint32>(kWords.size()))];
  }
  QString sentence(int words) {
    QStringList out;
    for (int i = 0; i < words; ++i) out << next();
    out.front()[0] = out.front()[0].toUpper();
    return out.join(QLatin1Char(' ')) + QLatin1Char('.');
  }

 private:
  quint32 state_;
};

TIMEDATE timeOf(int n, int minutes) {
  const QDateTime base(QDate(2024, 1, 2), QTime(8, 0), QTimeZone::utc());
  return nnotes::timedate::fromDateTime(base.addSecs(static_cast<qint64>(n) * 61 + minutes * 60));
}

}  // namespace

std::vector<notes::store::Item> realisticItems(int n) {
  Words words(n);
  const QString person = QStringLiteral("CN=Person %1/OU=Sales/O=Acme").arg(n % 97);
  std::vector<notes::store::Item> out;
  out.push_back(
      items::text(QStringLiteral("Form"), n % 4 == 3 ? QStringLiteral("Reply") : QStringLiteral("Memo")));
  out.push_back(items::text(QStringLiteral("Subject"),
                            n % 3 == 0 ? QStringLiteral("A special offer, number %1").arg(n)
                                       : QStringLiteral("Minutes of meeting %1 about the budget").arg(n)));
  out.push_back(items::names(QStringLiteral("From"), {person}));
  out.push_back(items::names(QStringLiteral("Principal"), {person}));
  out.push_back(items::names(QStringLiteral("SendTo"), {QStringLiteral("CN=Ann Lee/OU=Sales/O=Acme"),
                                                        QStringLiteral("CN=Bob Stone/OU=Finance/O=Acme"),
                                                        QStringLiteral("CN=Cy Young/OU=Support/O=Acme")}));
  out.push_back(items::names(QStringLiteral("CopyTo"), {QStringLiteral("CN=Dee Park/OU=Sales/O=Acme"),
                                                        QStringLiteral("CN=Eve Moss/OU=Legal/O=Acme")}));
  out.push_back(items::text(QStringLiteral("BlindCopyTo"), QString()));
  out.push_back(items::time(QStringLiteral("PostedDate"), timeOf(n, 0)));
  out.push_back(items::time(QStringLiteral("DeliveredDate"), timeOf(n, 1)));
  out.push_back(items::time(QStringLiteral("ComposedDate"), timeOf(n, -5)));
  out.push_back(
      items::text(QStringLiteral("$MessageID"),
                  QStringLiteral("<OF%1.5678EF90-ON85257A1B.0012AB34-85257A1B.0012CD56@acme.example.com>")
                      .arg(n, 8, 16, QLatin1Char('0'))));
  out.push_back(
      items::text(QStringLiteral("INetFrom"), QStringLiteral("person%1@acme.example.com").arg(n % 97)));
  out.push_back(items::text(QStringLiteral("Importance"), QStringLiteral("2")));
  out.push_back(items::text(QStringLiteral("DeliveryPriority"), QStringLiteral("N")));
  out.push_back(items::text(QStringLiteral("DeliveryReport"), QStringLiteral("B")));
  out.push_back(items::text(QStringLiteral("ReturnReceipt"), QString()));
  out.push_back(items::texts(QStringLiteral("Categories"),
                             {QStringLiteral("Sales"), QStringLiteral("Region %1").arg(n % 12)}));
  out.push_back(items::text(QStringLiteral("$Mailer"), QStringLiteral("Brimlode Mail 1.0 (bench)")));
  out.push_back(items::text(QStringLiteral("Logo"), QStringLiteral("StdNotesLtr0")));
  out.push_back(
      items::names(QStringLiteral("$UpdatedBy"), {person, QStringLiteral("CN=Mail Router/O=Acme")}));
  out.push_back(items::times(QStringLiteral("$Revisions"), {timeOf(n, -4), timeOf(n, -3), timeOf(n, -2)}));
  out.push_back(items::number(QStringLiteral("Amount"), n * 1.25));
  out.push_back(
      items::text(QStringLiteral("Status"), n % 5 == 0 ? QStringLiteral("Closed") : QStringLiteral("Open")));
  out.push_back(items::text(QStringLiteral("Topic"), words.sentence(8)));
  out.push_back(items::text(QStringLiteral("$Abstract"), words.sentence(14)));
  out.push_back(items::names(
      QStringLiteral("Recipients"),
      {QStringLiteral("CN=Ann Lee/OU=Sales/O=Acme"), QStringLiteral("CN=Bob Stone/OU=Finance/O=Acme"),
       QStringLiteral("CN=Cy Young/OU=Support/O=Acme"), QStringLiteral("CN=Dee Park/OU=Sales/O=Acme")}));
  out.push_back(items::text(QStringLiteral("MailOptions"), QStringLiteral("0")));
  out.push_back(items::text(QStringLiteral("SaveOptions"), QStringLiteral("1")));
  out.push_back(items::text(QStringLiteral("Comments"), words.sentence(12)));
  // About 1.4 KB of rich text in a few paragraphs.
  QStringList paragraphs;
  for (int p = 0; p < 6; ++p) paragraphs << words.sentence(19) + QLatin1Char(' ') + words.sentence(12);
  if (n % 1000 == 500)
    paragraphs[2] += QStringLiteral(" The ") + QLatin1String(kRareWord) + QStringLiteral(" account.");
  out.push_back(
      items::richText(QStringLiteral("Body"), items::plainText(paragraphs.join(QStringLiteral("\r\n")))));
  return out;
}

qsizetype valueBytes(const std::vector<notes::store::Item>& items) {
  qsizetype bytes = 0;
  for (const notes::store::Item& item : items) bytes += item.value.size();
  return bytes;
}

}  // namespace bench
