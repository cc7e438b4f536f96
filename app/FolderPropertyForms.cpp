/*
 * Connects the folder property and text dialogs to the navigator and to the sales editors.
 * Navigator calls bring positional arguments or a named map, which are turned into a form with its
 * set-up; the document, take-over and position editors get function hooks instead. Dialogs that
 * edit a caller's row run in that caller's session, either found from the active window or handed
 * in by the hook.
 */
#include "app/FolderPropertyForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/properties/Textbausteine.h"
#include "frame/forms/UserauswahlDialog.h"
#include "frame/nav/MenuBaum.h"
#include "frame/nav/Subsystems.h"
#include "masters/properties/forms/Afelder2Dialog.h"
#include "masters/properties/forms/EigenschaftenForm.h"
#include "masters/properties/forms/NummernForm.h"
#include "masters/properties/forms/TextDialog.h"
#include "platform/expr/Commands.h"
#include "masters/properties/forms/TexteForm.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/followup/TakeOver.h"
#include "sales/panels/forms/AuftextDialog.h"
#include "sales/positions/editor/PositionDienste.h"

#include <QApplication>
#include <QDir>

namespace mivo::app {

namespace {

namespace eig = masters::properties;

// Adds the tenant database and the logged-in user, which the hook's signature does not carry.
// Without an open tenant the text is empty.
QString gettext(int art, const QString& flagge, qint64 sprache, int rgtyp, int rgtyp2) {
    db::Database* db = frame::appContext().tenant.database;
    if (!db)
        return {};
    return eig::gettext(*db, {art, flagge, sprache, rgtyp, rgtyp2, frame::appContext().user.nuserlogin});
}

// The session of the form the user works in: the dialogs that edit the caller's row run in it.
db::DataSession* aufruferSitzung() {
    // Climbs from the active window through its parents, so a dialog standing over a form still
    // leads to that form; the nearest one wins.
    for (QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
        if (auto* form = qobject_cast<ui::StandardForm*>(w))
            return &form->session();
    return nullptr;
}

// Takes no locks and stores only the session's address, so the session must outlive the dialog.
ui::FormSetup imAufrufer(db::DataSession& session, const QString& name) {
    ui::FormSetup setup = listDialogSetup(name, 0);
    setup.sharedSession = &session;
    return setup;
}

// `csource` is a field name, bare or as `alias.field`. True means that the editor was shown, not
// that the text changed.
bool textBearbeiten(db::DataSession& session, const QString& csource, const QString& caption) {
    eig::forms::TextDialog d(imAufrufer(session, QStringLiteral("text")), csource, caption);
    if (!d.geoeffnet())
        return false;
    d.exec();
    return true;
}

// The table of the type's first registry row, which decides the number range page.
QString registerTabelle(int typ) {
    const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
    const nav::MenuBaumLoad geladen = nav::readMenuBaum(datei);
    // `zeile` points into `geladen`, so the table name is copied out before the rows are
    // destroyed; an unknown type yields an empty name.
    const nav::MenuBaumRow* zeile = nav::findType(geladen.rows, typ);
    return zeile ? zeile->table : QString();
}

// No tenant, a cancelled dialog and the choice of everyone all give the same empty result. The
// user id is tested before the group id, so it wins if both are set.
std::optional<eig::Inhaber> inhaberWaehlen() {
    db::Database* db = frame::appContext().tenant.database;
    if (!db)
        return std::nullopt;
    const std::optional<frame::UserauswahlAnswer> a = frame::userauswahl(*db, {}, QApplication::activeWindow());
    if (!a || a->labort)
        return std::nullopt;
    if (a->nuser > 0)
        return eig::Inhaber{eig::Inhaber::Benutzer, a->nuser, {}};
    if (a->nuserg > 0)
        return eig::Inhaber{eig::Inhaber::Gruppe, a->nuserg, {}};
    return std::nullopt;  // "Jeder" itself adds nothing
}

bool eigenschaften(const QVariantMap& args, QVariantMap&) {
    eig::forms::Knoten k;
    k.folderId = args.value(QStringLiteral("id")).toLongLong();
    k.key = args.value(QStringLiteral("key")).toString();
    k.text = args.value(QStringLiteral("text")).toString();
    k.typ = args.value(QStringLiteral("typ")).toInt();
    k.hatKinder = args.value(QStringLiteral("kinder")).toBool();
    // Below -1 the folder id itself serves as the type code: -5 looks up type -5, while -1, 0 and
    // positive ids use `typ` from the arguments.
    k.tabelle = registerTabelle(k.folderId < -1 ? int(k.folderId) : k.typ);
    eig::forms::EigenschaftenForm form(entryFormSetup(QStringLiteral("eigenschaften"), k.typ), k, inhaberWaehlen,
                                       QApplication::activeWindow());
    if (!form.geoeffnet())
        return false;
    form.exec();
    return true;
}

}  // namespace

void registerFolderPropertyCommands(expr::CommandRegistry& registry) {
    // Runs through the opener registered below under the same name, so registerFolderPropertyForms
    // must have run before the command is used. The two zeros arrive there as id and folder.
    registry.registerForm(QStringLiteral("nummern"), [](const expr::CallContext&) {
        return expr::Value(nav::openEntryForm({QStringLiteral("nummern"), {0, 0}, true, false}));
    });
}

void registerFolderPropertyForms() {
    nav::registerSubsystem(QStringLiteral("eigenschaften"), eigenschaften);
    registerCatalogueForm<eig::forms::NummernForm>(QStringLiteral("nummern"));
    // afelder2(article, folder): the custom fields of a new article in its folder.
    nav::registerEntryForm(QStringLiteral("afelder2"), [](const nav::EntryFormCall& call) {
        // This dialog lives on the stack and runs with exec(), so the caller waits for it whatever
        // `call.modal` says.
        eig::forms::Afelder2Dialog d(listDialogSetup(QStringLiteral("afelder2"), 0), call.args.value(0).toLongLong(),
                                     call.args.value(1).toLongLong(), QApplication::activeWindow());
        if (!d.geoeffnet())
            return false;
        d.exec();
        return true;
    });
    nav::registerEntryForm(QStringLiteral("texte"), [](const nav::EntryFormCall& call) {
        // The arguments hold only id and folder, so the type code comes from the navigator's
        // current state. registerCatalogueForm does not fit here because it takes the type from a
        // constant of the form class.
        const int typ = frame::appContext().nav.akt_ntyp;
        return showEntryForm(std::make_unique<eig::forms::TexteForm>(entryFormSetup(QStringLiteral("texte"), typ),
                                                                     call.args.value(0).toLongLong(), call.args.value(1).toLongLong(), typ),
                             call.modal);
    });
    nav::registerEntryForm(QStringLiteral("text"), [](const nav::EntryFormCall& call) {
        db::DataSession* session = aufruferSitzung();
        if (!session) {
            frame::basemsgbox(QStringLiteral("Der Text kann nur aus einem geöffneten Formular bearbeitet werden."),
                              frame::ButtonsOk | frame::IconExclamation, QStringLiteral("Text"));
            return false;
        }
        return textBearbeiten(*session, call.args.value(0).toString(), call.args.value(1).toString());
    });
    nav::registerEntryForm(QStringLiteral("auftext"), [](const nav::EntryFormCall& call) {
        db::DataSession* session = aufruferSitzung();
        if (!session)
            return false;
        sales::panels::forms::AuftextDialog d(imAufrufer(*session, QStringLiteral("auftext")), call.args.value(0).toLongLong());
        if (!d.geoeffnet())
            return false;
        d.exec();
        return true;
    });

    // Copy, change, set back: replacing the whole struct with a fresh one would drop hooks that
    // other registrations have put into it. The two service structs below are handled the same
    // way.
    sales::BelegformDienste beleg = sales::belegformDienste();
    beleg.gettext = gettext;
    beleg.textBearbeiten = [](sales::SalesDocument& doc, const QString& feld) { textBearbeiten(doc.session(), feld, {}); };
    sales::setBelegformDienste(std::move(beleg));
    sales::followup::TakeOverDienste uebernahme = sales::followup::takeOverDienste();
    uebernahme.gettext = gettext;
    sales::followup::setTakeOverDienste(std::move(uebernahme));
    sales::PositionDienste position = sales::positionDienste();
    position.textBearbeiten = [](db::DataSession& session, const QString& alias, const QString& feld) {
        // The position hook passes alias and field apart, while the editor takes one source: `pos`
        // and `text` become `pos.text`.
        textBearbeiten(session, alias + QLatin1Char('.') + feld, {});
    };
    sales::setPositionDienste(std::move(position));
}

}  // namespace mivo::app
