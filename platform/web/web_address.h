// The addresses the client hands to a web page viewer: http and https only.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace web {

// The parsed address when it is an http or https address with a host; nothing for any other
// (file:, javascript:, data:, about:, empty, malformed). Check and load the same QUrl.
std::optional<QUrl> WebAddress(const QString& address);

}  // namespace web
