#pragma once

#include "office/documents/Officeende.h"
#include "ui/base/StandardForm.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace mivo::office::forms {

// What the start of `serbrief` asks the user and the machine.
struct SerbriefStartDienste {
    // The template; the dialog starts in `startordner`. A name of a file that does not exist
    // starts from an empty document; empty: cancelled.
    std::function<QString(const QString& startordner)> vorlageWaehlen;
    // Desktop mode: hands the document to the office program.
    std::function<bool(const QString& datei, QString& fehler)> oeffnen;
};

// The start of `serbrief` over the rows of `data`: the template, the data file
// "serbrief.xlsx", the working copy, then the embedded form (workstation setting `iexplore2`
// "1", modal) or the desktop hand-over with its end window. True only when the embedded form
// was shown; the desktop mode ends its start with false as the form never shows.
bool serbriefOeffnen(const ui::FormSetup& setup, const QList<QVariantMap>& daten, const SerbriefStartDienste& dienste);

// A single letter of a template handed to the office program (letter mode): the same end
// window files it with its address and the linked sales or purchase document when it is closed.
void briefBearbeitungZeigen(const ui::FormSetup& setup, const QString& datei, qint64 adrid, qint64 aufid, qint64 besid);

// The desktop mode's window beside the office program: it files the letters when the lock file
// of the document goes or when the user presses "Bearbeitung beendet".
class SerbriefBearbeitung : public ui::StandardForm {
    Q_OBJECT
public:
    SerbriefBearbeitung(const ui::FormSetup& setup, documents::Officeuebergabe uebergabe, QWidget* parent = nullptr);

    // The document was closed: the end handler files, then the window closes.
    void beendet();
    documents::Officeende& ende() { return ende_; }

    QPushButton* fertig = nullptr;
    QLabel* hinweis = nullptr;

private:
    documents::Officeende ende_;
    documents::OfficeendeBeobachter beobachter_;
    bool laeuft_ = false;
};

}  // namespace mivo::office::forms
