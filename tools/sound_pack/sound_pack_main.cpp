// Writes the table's sounds under <root>/common: the six common sounds (tones) in common/music and
// the voice clips of every voice set in common/morvast, spoken by espeak-ng (Mandarin) where it is
// installed, else tones. A program folder (App.Path) beside them is any folder inside <root>.
// Usage: morvast_sound_pack <root>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>
#include <vector>

#include "testkit/sound/tone_wav.h"

namespace {

using testkit::Tone;

struct Clip {
  QString name;    // without ".wav"
  QString spoken;  // what the voice says
};

// Lists the 56 clips each voice set gets. A clip's place in the list also picks its pitch when it
// is written as a tone, so moving entries changes those tones.
std::vector<Clip> VoiceClips() {
  std::vector<Clip> clips;
  const QString numerals = QStringLiteral("一二三四五六七八九");
  const QStringList honours{"东风", "南风", "西风", "北风", "红中", "发财", "白板"};
  // Ranks count from 1 and the list from 0: clip 11 is 东风, clip 17 白板.
  for (int rank = 1; rank <= 7; ++rank)
    clips.push_back({QStringLiteral("1%1").arg(rank), honours[rank - 1]});
  // Discards: the suit digit (1 honours, 2 条, 8 万, 4 筒) and the rank.
  const std::vector<std::pair<int, QString>> suits{{2, "条"}, {8, "万"}, {4, "筒"}};
  // The numeral is cut out by position: digit 2 with rank 3 gives clip 23, spoken 三条.
  for (const auto& [digit, suit] : suits)
    for (int rank = 1; rank <= 9; ++rank)
      clips.push_back(
          {QStringLiteral("%1%2").arg(digit).arg(rank), numerals.mid(rank - 1, 1) + suit});
  const std::vector<Clip> operations{{"01", "吃"},   {"02", "碰"},   {"03", "杠"},
                                     {"09", "胡了"}, {"34", "拉庄"}, {"35", "再拉一下"},
                                     {"36", "坐庄"}, {"37", "铲"},   {"38", "金杠"}};
  clips.insert(clips.end(), operations.begin(), operations.end());
  // These clips all speak the same words, but need a file each because the name differs.
  for (const char* pattern :
       {"00010000", "00010100", "00110000", "00011000", "00011100", "00111000", "00110100"})
    clips.push_back({QString::fromLatin1(pattern), QStringLiteral("胡了")});
  // Quick phrases: letter a and the phrase code times 1 to 3 (codes 1 and 2), 0 for the others.
  const QString first = QStringLiteral("想跑了是吧,全国都解放了!");
  const QString second = QStringLiteral("愣嘛神,相面了?");
  // Code 1 gives the products 1, 2, 3 and code 2 gives 2, 4, 6, hence no a5. Both codes reach a2,
  // which speaks the second phrase.
  const std::vector<Clip> phrases{{"a0", "你好"}, {"a1", first},  {"a2", second},
                                  {"a3", first},  {"a4", second}, {"a6", second}};
  clips.insert(clips.end(), phrases.begin(), phrases.end());
  return clips;
}

struct VoiceSet {
  QString prefix;  // "v" + Dialect + VoiceSet + Sex + VoiceDigit
  int pitch;
};

// Makes a male and a female voice for each of four sets. Set 1 gives v271013 at pitch 30 and
// v271002 at pitch 65, set 4 gives v274013 at 45 and v274002 at 80, so the male voices stay below
// the female ones.
std::vector<VoiceSet> VoiceSets() {
  std::vector<VoiceSet> sets;
  for (int set = 1; set <= 4; ++set) {
    const QString voiceSet = QStringLiteral("v27") + QString::number(10 * set);
    sets.push_back({voiceSet + QStringLiteral("13"), 25 + 5 * set});  // male: Sex 1, VoiceDigit 3
    sets.push_back({voiceSet + QStringLiteral("02"), 60 + 5 * set});  // female: Sex 0, VoiceDigit 2
  }
  return sets;
}

// Runs espeak-ng once for one clip and blocks until it ends, for 30 seconds at most. A program
// that does not start, runs too long, crashes or returns an error gives false, and the caller then
// writes a tone to the same path. The arguments go as a list without a shell, so the text needs no
// quoting.
bool Speak(const QString& espeak, const QString& path, const QString& text, int pitch) {
  QProcess process;
  process.start(espeak, {"-v", "cmn", "-p", QString::number(pitch), "-s", "165", "-w", path, text});
  return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

bool WriteCommonSounds(const QString& folder) {
  const std::vector<std::pair<const char*, std::vector<Tone>>> sounds{
      {"majiang.wav",
       {{523, 300},
        {587, 300},
        {659, 300},
        {784, 450},
        {659, 300},
        {587, 300},
        {523, 600},
        {0, 200},
        {440, 300},
        {523, 300},
        {587, 450},
        {523, 300},
        {440, 300},
        {392, 700},
        {0, 300}}},
      {"dapai.wav", {{180, 70}}},
      {"qupai.wav", {{500, 50}, {0, 30}, {620, 50}}},
      {"xipai.wav",
       {{300, 60}, {360, 60}, {280, 60}, {400, 60}, {320, 60}, {380, 60}, {300, 60}, {420, 60}}},
      {"zhise.wav", {{900, 40}, {0, 30}, {1100, 40}, {0, 30}, {800, 40}, {0, 30}, {1000, 60}}},
      {"tishi.wav", {{1000, 120}, {0, 80}, {1000, 120}}},
  };
  // Stops at the first file that cannot be written; those before it stay on disk.
  for (const auto& [name, tones] : sounds)
    if (!testkit::WriteToneWav(folder + QLatin1Char('/') + QLatin1String(name), tones))
      return false;
  return true;
}

}  // namespace

// Returns 2 for a wrong call, 1 when a folder or file cannot be written, and 0 otherwise, also
// when tones had to replace the speech.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: morvast_sound_pack <root>\n");
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  const QString music = root + QStringLiteral("/common/music");
  const QString voices = root + QStringLiteral("/common/morvast");
  // The order matters: the folders must exist before the first sound is written. Folders that
  // exist already are no error, so the tool can run again over its own output.
  if (!QDir().mkpath(music) || !QDir().mkpath(voices) || !WriteCommonSounds(music)) {
    std::fprintf(stderr, "morvast_sound_pack: cannot write under %s\n", argv[1]);
    return 1;
  }
  const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
  if (espeak.isEmpty())
    std::fprintf(stderr, "morvast_sound_pack: espeak-ng not found, writing tones\n");
  const std::vector<Clip> clips = VoiceClips();
  for (const VoiceSet& set : VoiceSets())
    for (std::size_t i = 0; i < clips.size(); ++i) {
      const QString path =
          voices + QLatin1Char('/') + set.prefix + clips[i].name + QStringLiteral(".wav");
      // With no program found, Speak is never called. With one, each clip falls back on its own,
      // so a set may mix speech and tones.
      const bool spoken = !espeak.isEmpty() && Speak(espeak, path, clips[i].spoken, set.pitch);
      // The tones run from 300 to 680 in steps of 20 and then repeat: clips 0, 20 and 40 sound
      // alike.
      if (!spoken &&
          !testkit::WriteToneWav(path, {{300.0 + 20.0 * static_cast<double>(i % 20), 250}})) {
        std::fprintf(stderr, "morvast_sound_pack: cannot write %s\n", qPrintable(path));
        return 1;
      }
    }
  return 0;
}
