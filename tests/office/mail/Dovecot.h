#pragma once

#include "MailFixture.h"

namespace mivo::test {

// A throw-away Dovecot for the suite.
class Dovecot {
public:
    static Dovecot& get() {
        static Dovecot d;
        return d;
    }
    QTemporaryDir ordner;
    std::unique_ptr<TestServer> server;
    int port = 0;

private:
    Dovecot() {
        server = std::make_unique<TestServer>(s("/bin/sh"), QStringList{s(MIVO_MAIL_TEST_DIR "/dovecot_server.sh"), ordner.path()});
        port = server->ersteZeile.toInt();
    }
};

}  // namespace mivo::test
