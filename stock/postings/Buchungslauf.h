#pragma once

#include <QStringList>

namespace mivo::stock::postings {

// What one "Buchen" of a hand-posting form did: the postings that went through and one line
// per refusal, for the message that ends the run.
struct Buchungslauf {
    int gebucht = 0;
    QStringList fehler;
    bool ok() const { return fehler.isEmpty(); }
};

}  // namespace mivo::stock::postings
