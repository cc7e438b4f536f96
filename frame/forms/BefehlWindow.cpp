#include "frame/forms/BefehlWindow.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/menu/CommandWindow.h"
#include "platform/expr/Commands.h"
#include "platform/hooks/HookCatalog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::frame {
namespace {

BefehlLockPanelFactory& panelFactory() {
    static BefehlLockPanelFactory f;
    return f;
}

// "Ausgabe": shows the run's output until any key or click.
class OutputWindow : public QDialog {
public:
    OutputWindow(const QStringList& lines, QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("ausgabe"));
        setWindowTitle(QStringLiteral("Ausgabe"));
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        auto* text = new QPlainTextEdit(lines.join(QLatin1Char('\n')), this);
        text->setObjectName(QStringLiteral("ausgabe_text"));
        text->setReadOnly(true);
        text->installEventFilter(this);
        layout->addWidget(text);
        layout->addWidget(new QLabel(QStringLiteral("Weiter mit beliebiger Taste"), this));
        layout->addWidget(new QLabel(QStringLiteral("Ausgabe aus Befehlsfenster"), this));
    }

protected:
    void keyPressEvent(QKeyEvent*) override { close(); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            close();
            return true;
        }
        return false;
    }
};

}  // namespace

void setBefehlLockPanelFactory(BefehlLockPanelFactory factory) { panelFactory() = std::move(factory); }

namespace {
const hooks::Declaration kHooks("frame", {{"befehlLockPanelFactory", [] { return static_cast<bool>(panelFactory()); }}});
}  // namespace

BefehlWindow::BefehlWindow(const expr::CommandRegistry& registry, bool lockPanel, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowStaysOnTopHint), registry_(registry),
      variables_(std::make_unique<expr::Variables>()) {
    setObjectName(QStringLiteral("befehl"));
    setWindowTitle(QString::fromLatin1(kBefehlCaption));
    auto* layout = new QVBoxLayout(this);
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("befehl_text"));
    layout->addWidget(editor_);
    auto* buttons = new QHBoxLayout;
    run_ = new QPushButton(QStringLiteral("Ausführen"), this);
    run_->setObjectName(QStringLiteral("ausfuehren"));
    save_ = new QPushButton(QStringLiteral("Speichern"), this);
    save_->setObjectName(QStringLiteral("speichern"));
    load_ = new QPushButton(QStringLiteral("Laden"), this);
    load_->setObjectName(QStringLiteral("laden"));
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("abbrechen"));
    for (QPushButton* b : {run_, save_, load_, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(run_, &QPushButton::clicked, this, &BefehlWindow::ausfuehren);
    connect(save_, &QPushButton::clicked, this, &BefehlWindow::speichern);
    connect(load_, &QPushButton::clicked, this, &BefehlWindow::laden);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);  // Escape as well
    chooser_ = [](QWidget* p, bool save) {
        return save ? frame::dateiSpeichern(p, QStringLiteral("Speichern"), QStringLiteral("script.fxs"),
                                            QStringLiteral("FXS (*.fxs)"))
                    : frame::dateiOeffnen(p, QStringLiteral("Laden"), QString(), QStringLiteral("FXS (*.fxs)"));
    };
    if (!lockPanel) {
        unlock();
        return;
    }
    for (QWidget* w : {static_cast<QWidget*>(editor_), static_cast<QWidget*>(run_), static_cast<QWidget*>(save_),
                       static_cast<QWidget*>(load_)})
        w->setEnabled(false);
    if (panelFactory())
        panel_ = panelFactory()(this, [this] { unlock(); }, [this] { reject(); });
    if (panel_) {
        layout->insertWidget(0, panel_);
        panel_->show();
    }
}

BefehlWindow::~BefehlWindow() = default;

void BefehlWindow::unlock() {
    unlocked_ = true;
    for (QWidget* w : {static_cast<QWidget*>(editor_), static_cast<QWidget*>(run_), static_cast<QWidget*>(save_),
                       static_cast<QWidget*>(load_)})
        w->setEnabled(true);
    if (panel_)
        panel_->hide();
    editor_->setFocus();
}

void BefehlWindow::ausfuehren() {
    if (!unlocked_)
        return;
    const BefehlRun r = runBefehl(registry_, editor_->toPlainText(), *variables_);
    auto* out = new OutputWindow(r.output, this);
    out->show();
}

void BefehlWindow::speichern() {
    if (!unlocked_)
        return;
    const QString file = fxsFileName(chooser_(this, true));
    if (file.isEmpty())
        return;
    QString error;
    if (!saveFxs(file, editor_->toPlainText(), &error))
        basemsgbox(error, IconExclamation);
}

void BefehlWindow::laden() {
    if (!unlocked_)
        return;
    const QString file = chooser_(this, false);
    if (file.isEmpty())
        return;
    QString error;
    if (const auto text = loadFxs(file, &error))
        editor_->setPlainText(*text);
    else
        basemsgbox(error, IconExclamation);
}

BefehlWindow* befehl(const expr::CommandRegistry& registry, const UserSession& user, bool developmentMode,
                     const QString& passwortschutz, QWidget* parent) {
    const BefehlAccess access = befehlAccess(user, developmentMode, passwortschutz);
    if (!access.allowed) {
        basemsgbox(access.refusal, IconStop);
        return nullptr;
    }
    if (basemsgbox(befehlWarningText(), ButtonsOkCancel | IconStop | DefaultButton2,
                   QString::fromLatin1(kBefehlWarningCaption)) != ResultOk)
        return nullptr;
    if (access.lockPanel && !panelFactory()) {
        // Without the panel the switch could not be honoured: stay shut rather than open unguarded.
        nichtVerfuegbar("befehlLockPanelFactory", QStringLiteral("Die Passwortsperre des Befehlsfensters ist nicht verfügbar."),
                        IconStop);
        return nullptr;
    }
    return new BefehlWindow(registry, access.lockPanel, parent);
}

}  // namespace mivo::frame
