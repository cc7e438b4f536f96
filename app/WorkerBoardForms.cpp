#include "app/WorkerBoardForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "production/dayplan/forms/TagcopyDialog.h"
#include "ui/main/services/Hauptliste.h"

namespace mivo::app {

namespace {

namespace dp = production::dayplan;
QString s(const char* text) { return QString::fromUtf8(text); }

// The ticked rows of the day-plan list, in list order.
std::vector<dp::MarkierterTagplan> markierteTagplaene() {
    std::vector<dp::MarkierterTagplan> out;
    const db::Cursor* liste = nav::hauptliste();
    if (!liste)
        return out;
    const int auswahl = liste->fieldIndex(s("auswahl")), id = liste->fieldIndex(s("interne_id")), raff = liste->fieldIndex(s("interne_raff"));
    if (auswahl < 0 || id < 0)
        return out;
    for (int r = 0; r < liste->rowCount(); ++r)
        if (liste->isVisible(r) && liste->value(r, auswahl).toBool())
            out.push_back({liste->value(r, id).toInt(), raff >= 0 ? liste->value(r, raff).toInt() : 0});
    return out;
}

// `tagcopy`: a copy, or a move when the caller says so (`lmove`, or the move's caption).
bool tagcopy(const QVariantMap& args, QVariantMap& answer) {
    const bool verschieben = args.value(s("lmove")).toBool() || args.value(s("modus")).toString() == s("Tagesplan verschieben");
    dp::forms::TagcopyDialog dialog(listDialogSetup(s("tagcopy"), dp::forms::TagcopyDialog::kTyp), verschieben, markierteTagplaene);
    const bool fertig = dialog.exec() == QDialog::Accepted;
    answer.insert(s("ausgefuehrt"), fertig);
    if (fertig) {
        frame::appContext().refresh.laktualisieren = true;
        frame::appContext().refresh.lbaumaktualisieren = true;
    }
    return fertig;
}

}  // namespace

void registerWorkerBoardForms() { nav::registerSubsystem(s("tagcopy"), tagcopy); }

}  // namespace mivo::app
