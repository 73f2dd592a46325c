// The demo client's program folder: one per account, beside the sound pack's common sounds
// (<folder of morvast>/sound_pack/common, which the client reads as <program folder>/../common), so
// that clients on one machine keep their own hand records (info.vn) and quick phrases (chat.txt).
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace demo {

// <folder of `client`>/sound_pack/table-<account>, the account percent-encoded, so that every
// account names one folder of its own there and none can name a path outside it.
QString ClientFolder(const QString& client, const QString& account);

// `base` with MORVAST_APP_PATH set to the account's folder unless it already names one; that
// folder is made when missing.
QProcessEnvironment ClientEnvironment(QProcessEnvironment base, const QString& client,
                                      const QString& account);

}  // namespace demo
