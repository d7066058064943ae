// Preloaded under the game on Qt's VNC platform, whose server always listens
// on every address: binds to "any address" become binds to the loopback
// address, so the game can only be reached from this machine.

#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace {

using BindFn = int (*)(int, const sockaddr*, socklen_t);

BindFn realBind() {
    static const auto fn = reinterpret_cast<BindFn>(dlsym(RTLD_NEXT, "bind"));
    return fn;
}

} // namespace

extern "C" int bind(int fd, const sockaddr* address, socklen_t length) {
    if (address && address->sa_family == AF_INET && length >= sizeof(sockaddr_in)) {
        sockaddr_in v4;
        std::memcpy(&v4, address, sizeof v4);
        if (v4.sin_addr.s_addr == htonl(INADDR_ANY)) {
            v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            return realBind()(fd, reinterpret_cast<const sockaddr*>(&v4), sizeof v4);
        }
    }
    if (address && address->sa_family == AF_INET6 && length >= sizeof(sockaddr_in6)) {
        sockaddr_in6 v6;
        std::memcpy(&v6, address, sizeof v6);
        if (IN6_IS_ADDR_UNSPECIFIED(&v6.sin6_addr)) {
            // A dual-stack socket: the IPv4-mapped loopback keeps 127.0.0.1 working.
            static const unsigned char mappedLoopback[16] = {0, 0, 0,    0,    0,   0, 0, 0,
                                                             0, 0, 0xff, 0xff, 127, 0, 0, 1};
            std::memcpy(&v6.sin6_addr, mappedLoopback, sizeof mappedLoopback);
            return realBind()(fd, reinterpret_cast<const sockaddr*>(&v6), sizeof v6);
        }
    }
    return realBind()(fd, address, length);
}
