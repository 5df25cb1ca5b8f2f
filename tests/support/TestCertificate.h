#pragma once

#include <QSslCertificate>
#include <QSslKey>

// A self-signed certificate for 127.0.0.1 (an EC P-256 key, valid for a day),
// made fresh for each test server. Only clients told to trust it accept it.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;

    static TestCertificate generate();
};
