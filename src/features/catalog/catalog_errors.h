#pragma once

// The text a failed catalogue request shows: the server's message, else
// "Erreur serveur ({statusCode})."; a failure that is not the server's
// "Connexion impossible. Vérifiez votre réseau.".

#include <QString>

#include <exception>

namespace pv::catalog {

struct CatalogFailure
{
    QString message;
    bool sessionExpired = false; // a 401: the session expires, nothing is shown
};

CatalogFailure catalogFailure(std::exception_ptr error);

} // namespace pv::catalog
