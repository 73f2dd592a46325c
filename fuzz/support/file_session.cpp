/*
 * Runs one input's check against a session set up anew and ended again, so what an input leaves
 * behind aborts the run.
 */
#include "fuzz/support/file_session.h"

#include "fuzz/files/program_folder.h"
#include "fuzz/support/check.h"
#include "fuzz/support/fuzz_application.h"
#include "testkit/session/clean_state.h"
#include "testkit/session/session.h"
#include "testkit/session/table_startup.h"

namespace morvast::fuzz {

void CheckAtFreshSession(const QString& file, const QByteArray& bytes,
                         const std::function<void()>& check) {
  StartApplication();
  ProgramFolder();
  {
    // The inner block destroys the session before the table is unloaded.
    testing::Session session;
    WriteProgramFile(file, bytes);
    check();
    MORVAST_FUZZ_CHECK(ReadProgramFile(file) == bytes);
  }
  testing::UnloadTable();
  // Built once, after the first input's unload.
  static testing::CleanState clean{1};
  MORVAST_FUZZ_CHECK(clean.Same());
}

}  // namespace morvast::fuzz
