// The fake plug-in's script: directives, escapes, and lines it cannot read.
#include "testkit/plugin/fake_carvesh_script.h"

#include <gtest/gtest.h>

#include <QTemporaryFile>

namespace {

using fakecarvesh::Answer;

// Writes script text to a temporary file and parses it with ReadScript, so that the tests cover
// the reading of real files. The tests then look at the parsed answers, messages, score texts and
// entry version. The flush is needed because the script is opened again by name while this handle
// still holds the file.
fakecarvesh::Script Read(const QByteArray& text) {
  QTemporaryFile file;
  EXPECT_TRUE(file.open());
  file.write(text);
  file.flush();
  return fakecarvesh::ReadScript(file.fileName().toLocal8Bit().constData());
}

TEST(FakeCarveshScript, ReadsDirectivesAndSkipsLinesItCannotRead) {
  const fakecarvesh::Script script = Read(
      "# comment\r\n"
      "answer Initdll false\n"
      "answer Initdll maybe\n"
      "answer ClearUser error 7\n"
      "answer ClearUser throw\n"
      "message 2 frame=00ff10\n"
      "message two text=not a kind\n"
      "message 1 frame=0g text=bad hex\n"
      "message 1 layout=1,2,3,4 style=5,6,7,8,9 text=a b\\nc\\\\n\n"
      "score-text 0 x|00000255\n"
      "entry-version 2\n"
      "nonsense line\n");
  // The false line is stored as 0, and the maybe line adds nothing.
  ASSERT_EQ(script.answers.at("Initdll").size(), 1u);
  EXPECT_EQ(script.answers.at("Initdll")[0].value, 0);
  const auto& clear = script.answers.at("ClearUser");
  // Lines for the same name add up in file order, so the error comes before the throw.
  ASSERT_EQ(clear.size(), 2u);
  EXPECT_EQ(clear[0].kind, Answer::Kind::Error);
  EXPECT_EQ(clear[0].value, 7);
  EXPECT_EQ(clear[1].kind, Answer::Kind::Throw);
  // Four message lines leave three: the one with the count "two" is dropped whole, while bad hex
  // costs a line just its frame.
  ASSERT_EQ(script.messages.size(), 3u);
  EXPECT_EQ(script.messages[0].frame, (std::vector<uint8_t>{0x00, 0xff, 0x10}));
  EXPECT_FALSE(script.messages[1].frame.has_value()) << "bad hex writes no frame";
  EXPECT_EQ(script.messages[2].text, "a b\nc\\n");
  EXPECT_EQ(script.messages[2].layout, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(script.score.texts.at(0), "x|00000255");
  EXPECT_EQ(script.entryVersion, 2u);
}

TEST(FakeCarveshScript, AMissingScriptIsTheEmptyScript) {
  const fakecarvesh::Script script = fakecarvesh::ReadScript("/nonexistent/fake-carvesh.script");
  EXPECT_TRUE(script.answers.empty());
  EXPECT_TRUE(script.messages.empty());
  EXPECT_FALSE(script.entryVersion.has_value());
  EXPECT_TRUE(fakecarvesh::ReadScript(nullptr).answers.empty());
}

}  // namespace
