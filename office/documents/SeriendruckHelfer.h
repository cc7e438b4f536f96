#pragma once

#include "frame/procs/WordProcessorHooks.h"

#include <QString>

namespace mivo::office::documents {

// The word-processor helpers over the template being edited: a merge field is added to the
// template file (at the end of its text, written back safely); the program has no command bars.
class SeriendruckHelfer final : public frame::WordProcessorHelpers {
public:
    void setVorlage(const QString& datei) { vorlage_ = datei; }
    const QString& vorlage() const { return vorlage_; }
    // False with the German reason in `fehler()` when no template is being edited or it cannot be changed.
    bool feld_einfuegen(const QString& fieldName) override;
    bool symbolleisten(const QString&) override { return false; }
    const QString& fehler() const { return fehler_; }

private:
    QString vorlage_, fehler_;
};

// The program's one helper.
SeriendruckHelfer& seriendruckHelfer();

// Installs the helper as the program's word-processor helpers; the program's registration and
// the form tests call it.
void registerSeriendruckHelfer();

}  // namespace mivo::office::documents
