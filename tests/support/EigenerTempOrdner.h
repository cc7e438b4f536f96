#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

namespace mivo::test {

// The system's temporary folder pointed at a folder of this test's own for its lifetime, so
// that what the code leaves there is removed with it and never touches another test's files.
class EigenerTempOrdner {
public:
    EigenerTempOrdner() : vorher_(qgetenv("TMPDIR")), hatteWert_(qEnvironmentVariableIsSet("TMPDIR")) {
        qputenv("TMPDIR", ordner_.path().toLocal8Bit());
    }
    ~EigenerTempOrdner() {
        if (hatteWert_)
            qputenv("TMPDIR", vorher_);
        else
            qunsetenv("TMPDIR");
    }
    EigenerTempOrdner(const EigenerTempOrdner&) = delete;
    EigenerTempOrdner& operator=(const EigenerTempOrdner&) = delete;

private:
    QTemporaryDir ordner_;
    QByteArray vorher_;
    bool hatteWert_;
};

}  // namespace mivo::test
