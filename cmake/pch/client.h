// The headers nearly every file of the client, its test kit and its fuzz targets parses: the Qt
// core, gui and network classes the platform layer's headers name, and the standard library's
// containers. Compiled once per build (MORVAST_PCH); each file still includes what it uses.
#include <QByteArray>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
