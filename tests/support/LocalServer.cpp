/*
 * Gives tests a port that refuses connections, a longer connection queue for a server already
 * listening, and small pictures encoded in memory. The socket helpers ask the kernel about sockets
 * of this process, while the encoders fill plain pixel buffers and let the image writer pass its
 * bytes to a callback that gathers them in a string.
 */
#include "LocalServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

int ClosedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The zeroed address leaves the port at 0, so bind picks a free one and getsockname reads it
    // back.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

void WidenBacklog(int port) {
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        int fd = std::atoi(e.path().filename().c_str());
        sockaddr_in a{};
        socklen_t len = sizeof a;
        int listening = 0;
        socklen_t optLen = sizeof listening;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0 || a.sin_family != AF_INET) continue;
        if (ntohs(a.sin_port) != port) continue;
        // Accepted connections share the server's local port, so the backlog is raised only on the
        // socket that is listening.
        if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &optLen) == 0 && listening) ::listen(fd, 512);
    }
}

namespace {
void append(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
std::vector<unsigned char> fill(int w, int h, int comp, unsigned colour) {
    std::vector<unsigned char> px(static_cast<size_t>(w * h * comp));
    // The highest byte comes first: with comp 4, 0x11223344 gives 0x11, 0x22, 0x33, 0x44.
    for (size_t i = 0; i < px.size(); i += static_cast<size_t>(comp))
        for (int c = 0; c < comp; ++c) px[i + static_cast<size_t>(c)] = static_cast<unsigned char>(colour >> (8 * (comp - 1 - c)));
    return px;
}
}  // namespace

std::string EncodePng(int w, int h, unsigned rgba) { return EncodePngRows(w, h, {rgba}); }

std::string EncodePngRows(int w, int h, const std::vector<std::uint32_t>& rows) {
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    std::vector<unsigned char> px(rowBytes * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Colours repeat, so two colours over five rows give 0, 1, 0, 1, 0; rows must not be
        // empty.
        auto row = fill(w, 1, 4, rows[static_cast<size_t>(y) % rows.size()]);
        std::copy(row.begin(), row.end(), px.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<size_t>(y)));
    }
    std::string out;
    stbi_write_png_to_func(append, &out, w, h, 4, px.data(), w * 4);
    return out;
}

std::string EncodeJpeg(int w, int h, unsigned rgb) {
    std::string out;
    auto px = fill(w, h, 3, rgb);
    stbi_write_jpg_to_func(append, &out, w, h, 3, px.data(), 95);
    return out;
}
