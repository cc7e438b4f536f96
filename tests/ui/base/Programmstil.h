#pragma once

#include "ui/base/ProgramStyle.h"

#include <QApplication>
#include <QString>
#include <QStyle>

namespace mivo::test {

// The program's style for one test, as the program installs it at start; the platform's style
// again afterwards, so that other tests of the binary draw as before.
class Programmstil {
public:
    Programmstil() : art_(QApplication::style()->name()) { ui::installProgramStyle(); }
    ~Programmstil() {
        if (!art_.isEmpty())
            QApplication::setStyle(art_);
    }
    Programmstil(const Programmstil&) = delete;
    Programmstil& operator=(const Programmstil&) = delete;

private:
    QString art_;
};

}  // namespace mivo::test
