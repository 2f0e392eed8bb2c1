// An HTTP server on 127.0.0.1 at a free port, on its own thread for the length of a test, that
// keeps every request it was sent so tests can check what the game posted.
#pragma once

#include "support/LocalServer.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class ServidorLocal {
public:
    struct Peticion {
        std::string metodo, ruta, tipo, cuerpo;
        // The fields of a form body, decoded, in the order sent.
        std::vector<std::pair<std::string, std::string>> campos;
    };
    using Manejador = std::function<void(const httplib::Request&, httplib::Response&)>;

    ServidorLocal();
    ~ServidorLocal();

    // Answers metodo ("GET" or "POST") on ruta; every request is kept before the handler runs.
    void Responder(const std::string& metodo, const std::string& ruta, Manejador m);
    void Iniciar();
    void Parar();
    std::string url(const std::string& ruta) const;

    std::vector<Peticion> peticiones() const;
    size_t cuantas(const std::string& ruta) const;

private:
    void anotar(const httplib::Request& q);

    LocalServer srv_;
    mutable std::mutex m_;
    std::vector<Peticion> peticiones_;
};

// An address on 127.0.0.1 where nothing answers.
std::string UrlSinRed(const std::string& ruta);

// Decodes a form body (application/x-www-form-urlencoded).
std::vector<std::pair<std::string, std::string>> CamposDeFormulario(const std::string& cuerpo);
