#include "ground/peers.h"

#include "ground/rings.h"
#include "ground/sound.h"
#include "platform/net/winsock.h"
#include "platform/sound/module_device.h"

namespace morvast {

net::Winsock& Winsock1() {
  static auto* const socket = new net::Winsock();  // lives until the process ends
  return *socket;
}

void ConnectGameLink(net::Winsock& socket, const QString& host, long port) {
  DropPartialFrame();
  socket.RemoteHost = host;
  socket.RemotePort = port;
  if (socket.State() != net::SocketState::Closed) socket.Close();
  socket.Connect();
}

sound::Device& SoundDevice() {
  // Lives until the process ends. It opens just after start-up; failing then switches the sound
  // off as failing at once does.
  static auto* const device =
      new sound::ModuleDevice(sound::ModuleDevice::ProgramModule(), [] { SoundOn = 0; });
  return *device;
}

}  // namespace morvast
