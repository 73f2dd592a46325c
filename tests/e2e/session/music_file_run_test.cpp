// Start-up with a start-up music path that is no regular file: a FIFO without a writer would block
// the load, so it is never opened, and the client starts and logs in.
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "tests/e2e/session/session_run.h"

namespace e2e {
namespace {

using MusicFileRun = SessionRun;

TEST_F(MusicFileRun, AFifoInPlaceOfTheMusicNeitherBlocksStartUpNorTheLogin) {
  const QString music = appPath_ + QStringLiteral("/../common/music");
  ASSERT_TRUE(QDir().mkpath(music));
  ASSERT_EQ(mkfifo(QFile::encodeName(music + QStringLiteral("/majiang.wav")).constData(), 0600), 0);
  StartLoggedIn();
  EXPECT_TRUE(client_.Running());
}

}  // namespace
}  // namespace e2e
