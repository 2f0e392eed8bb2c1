#include "servidor_local.h"

ServidorLocal::ServidorLocal() = default;

ServidorLocal::~ServidorLocal() { Parar(); }

void ServidorLocal::Responder(const std::string& metodo, const std::string& ruta, Manejador m) {
    auto envuelto = [this, m = std::move(m)](const httplib::Request& q, httplib::Response& r) {
        anotar(q);
        m(q, r);
    };
    if (metodo == "GET") srv_.server().Get(ruta, envuelto);
    else srv_.server().Post(ruta, envuelto);
}

void ServidorLocal::Iniciar() { srv_.start(); }

void ServidorLocal::Parar() { srv_.stop(); }

std::string ServidorLocal::url(const std::string& ruta) const { return srv_.url(ruta); }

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

std::string UrlSinRed(const std::string& ruta) { return "http://127.0.0.1:" + std::to_string(ClosedPort()) + ruta; }

namespace {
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
