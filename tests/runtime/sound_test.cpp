/*
 * Builds WAV files byte by byte in the sandbox. Checks that wavDurationMs reads the length from
 * the format and data chunk headers, giving nullopt for anything it cannot measure. Also checks
 * that playSoundSync refuses files that are missing or are not WAV.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "runtime/sound.h"

namespace {

using namespace runtime;

QByteArray le32(quint32 v) {
  QByteArray b(4, '\0');
  qToLittleEndian(v, b.data());
  return b;
}

QByteArray chunk(const char* id, const QByteArray& body) {
  // The size field holds the unpadded body length. An odd body gets one pad byte so the next chunk
  // starts at an even offset.
  QByteArray c = QByteArray(id, 4) + le32(body.size()) + body;
  if (body.size() & 1) c += '\0';
  return c;
}

// Mono 8-bit PCM: byte rate = sample rate.
QByteArray format(quint32 byteRate) {
  QByteArray f =
      QByteArray::fromHex("01000100") + le32(byteRate) + le32(byteRate) + QByteArray::fromHex("01000800");
  return chunk("fmt ", f);
}

QByteArray riff(const QByteArray& chunks) {
  // The RIFF size counts the WAVE tag plus every chunk after it.
  return "RIFF" + le32(chunks.size() + 4) + "WAVE" + chunks;
}

TEST(Sound, WavDurationComesFromTheHeader) {
  QTemporaryDir dir(qEnvironmentVariable("BRIMLODE_TEST_SANDBOX") + "/temp/sound-XXXXXX");
  ASSERT_TRUE(dir.isValid());
  // The data header claims 0xFFFFFFFF bytes while only 4000 follow. The expected 500 ms is those
  // 4000 bytes at 8000 per second.
  QByteArray streamed = riff(format(8000) + QByteArray("data") + le32(0xFFFFFFFF) + QByteArray(4000, '\x80'));
  const struct {
    const char* name;
    QByteArray bytes;
    std::optional<int> ms;
  } cases[] = {
      {"one_second", riff(format(8000) + chunk("data", QByteArray(8000, '\x80'))), 1000},
      {"odd_chunk_before_data",
       riff(chunk("LIST", "abc") + format(8000) + chunk("data", QByteArray(2000, 0))), 250},
      {"data_longer_than_file", streamed, 500},
      {"no_format", riff(chunk("data", QByteArray(100, 0))), std::nullopt},
      {"zero_rate", riff(format(0) + chunk("data", QByteArray(100, 0))), std::nullopt},
      {"not_a_wav", "plain text, no sound", std::nullopt},
      {"truncated", riff(format(8000)).left(30), std::nullopt},
  };
  // 8000 bytes at 8000 per second is 1000 ms, and 2000 bytes is 250 ms. The three-byte LIST chunk
  // before the format is padded, so the reader must step over the pad byte to reach it.
  for (const auto& c : cases) {
    const QString path = dir.filePath(QString::fromLatin1(c.name) + ".wav");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    EXPECT_EQ(wavDurationMs(path), c.ms) << c.name;
  }
  EXPECT_EQ(wavDurationMs(dir.filePath("missing.wav")), std::nullopt);
}

// What is no playable wav is refused before any sound device is asked.
TEST(Sound, AMissingFileOrOneThatIsNoWavPlaysNothing) {
  QTemporaryDir dir(qEnvironmentVariable("BRIMLODE_TEST_SANDBOX") + "/temp/sound-XXXXXX");
  ASSERT_TRUE(dir.isValid());
  QFile text(dir.filePath("done.wav"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("plain text, no sound");
  text.close();
  EXPECT_FALSE(playSoundSync(dir.filePath("done.wav")));
  EXPECT_FALSE(playSoundSync(dir.filePath("missing.wav")));
  EXPECT_FALSE(playSoundSync(QString()));
}

}  // namespace
