// The program's folder of a fuzz target that reads the client's own files (info.vn, chat.txt, INI
// files): one temporary folder per process (in /dev/shm when there is one), MORVAST_APP_PATH from
// the first call on, its files rewritten for every input.
#pragma once

#include <QByteArray>
#include <QString>

namespace morvast::fuzz {

// The folder's path; created, and made the program's folder, on the first call.
QString ProgramFolder();

// The path of a file in the folder.
QString ProgramFile(const QString& name);

// Replaces the file's bytes; a failed write is the target's finding.
void WriteProgramFile(const QString& name, const QByteArray& bytes);

// The file's bytes; empty when it cannot be read.
QByteArray ReadProgramFile(const QString& name);

}  // namespace morvast::fuzz
