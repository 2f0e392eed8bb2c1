#include "servidor_local.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

ServidorLocal::ServidorLocal() {
    // Kept-alive connections each hold a worker; enough of them that none waits.
    srv_.new_task_queue = [] { return new httplib::ThreadPool(32); };
}

ServidorLocal::~ServidorLocal() { Parar(); }

void ServidorLocal::Responder(const std::string& metodo, const std::string& ruta, Manejador m) {
    auto envuelto = [this, m = std::move(m)](const httplib::Request& q, httplib::Response& r) {
        anotar(q);
        m(q, r);
    };
    if (metodo == "GET") srv_.Get(ruta, envuelto);
    else srv_.Post(ruta, envuelto);
}

void ServidorLocal::Iniciar() {
    puerto_ = srv_.bind_to_any_port("127.0.0.1");
    hilo_ = std::thread([this] { srv_.listen_after_bind(); });
    // A stop before the loop runs would be missed.
    while (!srv_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ServidorLocal::Parar() {
    if (!hilo_.joinable()) return;
    srv_.stop();
    hilo_.join();
}

std::string ServidorLocal::url(const std::string& ruta) const {
    return "http://127.0.0.1:" + std::to_string(puerto_) + ruta;
}

void ServidorLocal::anotar(const httplib::Request& q) {
    Peticion p{q.method, q.path, q.get_header_value("Content-Type"), q.body, {}};
    if (p.tipo.rfind("application/x-www-form-urlencoded", 0) == 0) p.campos = CamposDeFormulario(q.body);
    std::lock_guard<std::mutex> l(m_);
    peticiones_.push_back(std::move(p));
}

std::vector<ServidorLocal::Peticion> ServidorLocal::peticiones() const {
    std::lock_guard<std::mutex> l(m_);
    return peticiones_;
}

size_t ServidorLocal::cuantas(const std::string& ruta) const {
    std::lock_guard<std::mutex> l(m_);
    size_t n = 0;
    for (const Peticion& p : peticiones_) n += p.ruta == ruta;
    return n;
}

int PuertoCerrado() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

std::string UrlSinRed(const std::string& ruta) { return "http://127.0.0.1:" + std::to_string(PuertoCerrado()) + ruta; }

namespace {
void anadir(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
std::string decodificar(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') out += ' ';
        else if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else out += s[i];
    }
    return out;
}
}  // namespace

std::string Png(int w, int h, const std::vector<std::uint32_t>& filas) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
                    static_cast<unsigned char>(filas[static_cast<size_t>(y) % filas.size()] >> (8 * (3 - c)));
    std::string out;
    stbi_write_png_to_func(anadir, &out, w, h, 4, px.data(), w * 4);
    return out;
}

std::vector<std::pair<std::string, std::string>> CamposDeFormulario(const std::string& cuerpo) {
    std::vector<std::pair<std::string, std::string>> campos;
    size_t i = 0;
    while (i <= cuerpo.size() && !cuerpo.empty()) {
        size_t fin = cuerpo.find('&', i);
        if (fin == std::string::npos) fin = cuerpo.size();
        std::string par = cuerpo.substr(i, fin - i);
        size_t igual = par.find('=');
        if (igual == std::string::npos) campos.emplace_back(decodificar(par), "");
        else campos.emplace_back(decodificar(par.substr(0, igual)), decodificar(par.substr(igual + 1)));
        i = fin + 1;
    }
    return campos;
}
