/*
 * Holds a listening loopback TCP socket from constructor to destructor, so the port stays taken
 * for the object's lifetime.
 */
#include "testing/loopback_listener.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace blotbook::testing {

LoopbackListener::LoopbackListener(int flags)
    : descriptor_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | flags, 0)) {
  if (descriptor_ < 0) throw std::system_error(errno, std::generic_category(), "socket");
  // The zeroed port asks the kernel to choose one; getsockname below reads the choice back into
  // this address.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (::bind(descriptor_, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
      ::listen(descriptor_, SOMAXCONN) != 0 ||
      ::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    // Saved because close may change errno; the destructor does not run when a constructor throws.
    const int error = errno;
    ::close(descriptor_);
    throw std::system_error(error, std::generic_category(), "listening on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
  ::close(descriptor_);
}

}  // namespace blotbook::testing
