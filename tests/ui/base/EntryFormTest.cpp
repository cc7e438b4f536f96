#include "SampleEntryForm.h"
#include "UiFixture.h"

#include "platform/db/DataSession.h"
#include "frame/errors/ErrorHandler.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/DbError.h"
#include "tests/platform/db/LockSession.h"
#include "tests/support/Tippen.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QThread>

namespace mivo::test {
namespace {

using frame::RecordLocks;

class EntryFormTest : public UiTenant {
protected:
    bool secondWorkstationCanLock(Workstation& other) {
        const RecordLocks::Claim c = other.locks->claim(QStringLiteral("zahlungen"), headId, 99, QDateTime::currentDateTime());
        if (c.status == RecordLocks::Status::Held)
            other.locks->release(QStringLiteral("zahlungen"), headId);
        return c.status == RecordLocks::Status::Held;
    }
    QString text(const QString& sql, const QVariantList& p = {}) { return scalar(sql, p).toString().trimmed(); }
};

TEST_P(EntryFormTest, OkStampsEveryChangedRowInOneCommitAndReleasesTheLockAfterwards) {
    auto ws2 = workstation();
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    form.show();
    EXPECT_TRUE(form.holdsLock());
    EXPECT_FALSE(secondWorkstationCanLock(*ws2));

    form.text->setText(QStringLiteral("Schlusszahlung"));  // typed by the user
    ASSERT_TRUE(form.text->confirm());
    EXPECT_TRUE(form.lchangedreally());
    form.cursor(QStringLiteral("zahlungen")).setValue(QStringLiteral("zah_mbem"), db::Value::memo(QStringLiteral("Zeile eins\r\nZeile zwei")));
    db::Cursor& pos = form.cursor(QStringLiteral("auftragdetail"));
    pos.go(1);  // a row other than the current one
    pos.setValue(QStringLiteral("adt_ctext"), db::Value(QStringLiteral("geändert")));
    pos.go(0);
    QAbstractItemModel* grid = form.grid->model();  // a cell typed into the position grid
    ASSERT_TRUE(grid->setData(grid->index(0, 0), QStringLiteral("im Raster"), Qt::EditRole));
    form.cursor(QStringLiteral("bestell")).setValue(QStringLiteral("bes_mvermerk"), db::Value::memo(QStringLiteral("Vermerk\nmehr")));

    frame::appContext().refresh = {};
    ASSERT_TRUE(form.okClick());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(form.laktualisieren);
    EXPECT_FALSE(form.lneuereintrag);
    EXPECT_TRUE(frame::appContext().refresh.laktualisieren) << "the navigator lists again when it is active again";

    const QVariantList id{headId};
    EXPECT_EQ(text(QStringLiteral("SELECT zah_ctext FROM zahlungen WHERE zah_nid = ?"), id), QStringLiteral("Schlusszahlung"));
    EXPECT_EQ(text(QStringLiteral("SELECT zah_cbem FROM zahlungen WHERE zah_nid = ?"), id), QStringLiteral("Zeile eins"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT zah_nuser FROM zahlungen WHERE zah_nid = ?"), id).toInt(), kUser);
    EXPECT_EQ(scalar(QStringLiteral("SELECT zah_nerstuser FROM zahlungen WHERE zah_nid = ?"), id).toInt(), kUser);
    EXPECT_FALSE(text(QStringLiteral("SELECT zah_dlaen2 FROM zahlungen WHERE zah_nid = ?"), id).startsWith(QStringLiteral("0001")));
    EXPECT_FALSE(text(QStringLiteral("SELECT zah_derst FROM zahlungen WHERE zah_nid = ?"), id).startsWith(QStringLiteral("0001")));
    // The changed position is stamped although it was not current; the untouched one is not.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM auftragdetail WHERE adt_nuser = ? AND adt_ctext = ?"),
                     {kUser, QStringLiteral("geändert")}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM auftragdetail WHERE adt_nuser = ? AND adt_ctext = ?"),
                     {kUser, QStringLiteral("im Raster")}).toInt(), 1);
    // Orders never get the user stamp, but the program stamp and the first-line copy.
    EXPECT_EQ(scalar(QStringLiteral("SELECT bes_nuser FROM bestell")).toInt(), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT bes_cvermerk FROM bestell")), QStringLiteral("Vermerk"));
    EXPECT_FALSE(text(QStringLiteral("SELECT bes_dlaen2 FROM bestell")).startsWith(QStringLiteral("0001")));

    EXPECT_FALSE(form.holdsLock());
    EXPECT_TRUE(secondWorkstationCanLock(*ws2));
}

// The main window's status bar tells while the lock of a saved entry is released, and only then.
TEST_P(EntryFormTest, OkShowsTheLockReleaseInTheStatusBarWhileTheLockIsStillHeld) {
    QMainWindow main;
    main.statusBar();
    main.show();
    for (bool readOnly : {false, true}) {
        SampleEntryForm form(setupFor(*ws1), headId);
        ASSERT_TRUE(form.init(readOnly));
        form.show();
        QStringList shown;
        bool heldWhileShown = false;
        QObject::connect(main.statusBar(), &QStatusBar::messageChanged, &form, [&](const QString& text) {
            shown << text;
            heldWhileShown = heldWhileShown || (!text.isEmpty() && form.holdsLock());
        });
        if (!readOnly) {
            form.text->setText(QStringLiteral("Schlusszahlung"));
            ASSERT_TRUE(form.text->confirm());
            ASSERT_TRUE(form.okClick());
            EXPECT_EQ(shown, QStringList({QStringLiteral("Sperre wird aufgehoben"), QString()}));
            EXPECT_TRUE(heldWhileShown);
            EXPECT_FALSE(form.holdsLock());
        } else {
            form.cancelClick();
            EXPECT_TRUE(shown.isEmpty());
        }
    }
}

TEST_P(EntryFormTest, ChangesByCodeOnlyGetTheProgramStampButNoUserStamp) {
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    form.cursor(QStringLiteral("zahlungen")).setValue(QStringLiteral("zah_ctext"), db::Value(QStringLiteral("per Code")));
    ASSERT_TRUE(form.okClick());
    EXPECT_EQ(scalar(QStringLiteral("SELECT zah_nuser FROM zahlungen")).toInt(), 0);
    EXPECT_FALSE(text(QStringLiteral("SELECT zah_dlaen2 FROM zahlungen")).startsWith(QStringLiteral("0001")));
}

TEST_P(EntryFormTest, AnOwnStepThatRefusesKeepsTheFormOpenWithNothingSaved) {
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    form.show();
    form.ownStepFails = true;
    form.cursor(QStringLiteral("zahlungen")).setValue(QStringLiteral("zah_ctext"), db::Value(QStringLiteral("nicht jetzt")));
    EXPECT_FALSE(form.okClick());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.holdsLock());
    EXPECT_TRUE(form.session().hasPendingChanges());
    EXPECT_EQ(text(QStringLiteral("SELECT zah_ctext FROM zahlungen")), QStringLiteral("Anzahlung"));
}

TEST_P(EntryFormTest, ANewMainRowIsReportedAsNewEntry) {
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    const qint64 id = form.cursor(QStringLiteral("zahlungen")).append();
    form.cursor(QStringLiteral("auftragdetail")).append();
    frame::appContext().refresh = {};
    ASSERT_TRUE(form.okClick());
    EXPECT_TRUE(form.lneuereintrag);
    EXPECT_TRUE(frame::appContext().refresh.lneuereintrag) << "the navigator shows the new entry";
    EXPECT_EQ(frame::appContext().nav.akt_nid, id);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zahlungen")).toInt(), 2);
}

// How Cancel treats what is pending, and the answer to its question.
struct CancelCase {
    const char* name;
    enum Edit { Nothing, NonCurrentRow, AppendedRow } edit;
    int answer;  // 0 = no question expected
    bool closes;
};


TEST_P(EntryFormTest, CancelAsksForAnyPendingChangeAndKeepsFormAndLockOnNo) {
    const CancelCase cases[] = {
        {"clean", CancelCase::Nothing, 0, true},
        {"non-current row, No", CancelCase::NonCurrentRow, frame::ResultNo, false},
        {"non-current row, no answer", CancelCase::NonCurrentRow, frame::ResultTimeout, false},
        {"appended row, No", CancelCase::AppendedRow, frame::ResultNo, false},
        {"appended row, Yes", CancelCase::AppendedRow, frame::ResultYes, true},
    };
    auto ws2 = workstation();
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame::ScriptedMessageService scripted;
        SampleEntryForm form(setupFor(*ws1), headId);
        ASSERT_TRUE(form.init(false));
        form.show();
        db::Cursor& pos = form.cursor(QStringLiteral("auftragdetail"));
        if (c.edit == CancelCase::NonCurrentRow) {
            pos.go(1);
            pos.setValue(QStringLiteral("adt_ctext"), db::Value(QStringLiteral("x")));
            pos.go(0);
        } else if (c.edit == CancelCase::AppendedRow) {
            pos.append();
        }
        if (c.answer)
            scripted.answerMessage(c.answer);
        EXPECT_EQ(form.cancelClick(), c.closes);
        if (c.answer) {
            ASSERT_EQ(scripted.shown().size(), 1u);
            EXPECT_EQ(scripted.shown()[0].text, QStringLiteral("Möchten Sie wirklich 'Abbrechen' ?"));
            EXPECT_EQ(scripted.shown()[0].title, QStringLiteral("Abbrechen"));
            EXPECT_EQ(scripted.shown()[0].timeoutSeconds, 15);
        } else {
            EXPECT_TRUE(scripted.shown().empty());
        }
        EXPECT_TRUE(scripted.problems().isEmpty());
        EXPECT_EQ(form.isVisible(), !c.closes);
        EXPECT_EQ(form.session().hasPendingChanges(), !c.closes && c.edit != CancelCase::Nothing);
        EXPECT_EQ(secondWorkstationCanLock(*ws2), c.closes);
        form.session().revertAll();
        form.cancelClick();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM auftragdetail")).toInt(), 2);
}

// What the opening fills in is no change of the user's: a new entry with its defaults, and what
// is filled after init() until the user's first key or click in the form (the activation, a
// page shown), leave through "Abbrechen" without the question; typing into it asks.
TEST_P(EntryFormTest, CancelAsksOnlyForWhatTheUserChanged) {
    for (bool typed : {false, true}) {
        SCOPED_TRACE(typed ? "typed" : "untouched");
        frame::ScriptedMessageService scripted;
        SampleEntryForm form(setupFor(*ws1), headId);
        db::Cursor& zahlung = form.cursor(QStringLiteral("zahlungen"));
        zahlung.append();  // a new entry with its defaults
        zahlung.setValue(QStringLiteral("zah_ctext"), db::Value(QStringLiteral("Anzahlung")));
        ASSERT_TRUE(form.init(false));
        form.show();
        form.cursor(QStringLiteral("auftragdetail")).append();  // filled as the form is shown
        ASSERT_TRUE(form.session().hasPendingChanges());
        if (typed) {
            test::tippen(form.text, QStringLiteral("Schlusszahlung"));
            ASSERT_EQ(zahlung.value(QStringLiteral("zah_ctext")).toString().trimmed(), QStringLiteral("Schlusszahlung"));
            scripted.answerMessage(frame::ResultYes);
        }
        QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
        if (typed) {
            ASSERT_EQ(scripted.shown().size(), 1u);
            EXPECT_EQ(scripted.shown()[0].text, ui::StandardForm2::kCancelQuestion);
        } else {
            EXPECT_TRUE(scripted.shown().empty()) << scripted.shownTexts().join(u'|').toStdString();
        }
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.session().hasPendingChanges()) << "nothing kept";
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM zahlungen")).toInt(), 1);
}

TEST_P(EntryFormTest, EscapeAsksItsOwnQuestionAndRevertsOnYes) {
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    form.show();
    form.cursor(QStringLiteral("zahlungen")).setValue(QStringLiteral("zah_ctext"), db::Value(QStringLiteral("weg")));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    form.noescape = true;
    QApplication::sendEvent(&form, &esc);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(form.isVisible());
    form.noescape = false;
    messages.answerMessage(frame::ResultNo);
    QApplication::sendEvent(&form, &esc);
    EXPECT_TRUE(form.isVisible());
    messages.answerMessage(frame::ResultYes);
    QApplication::sendEvent(&form, &esc);
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Wollen Sie die Ausführung des Formulars wirklich abbrechen ?"));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Abbrechen"));
    EXPECT_FALSE(form.session().hasPendingChanges());
    EXPECT_FALSE(form.holdsLock());
    EXPECT_EQ(text(QStringLiteral("SELECT zah_ctext FROM zahlungen")), QStringLiteral("Anzahlung"));
}

TEST_P(EntryFormTest, CloseBoxIsRefusedWhileCancelIsHiddenOrDisabled) {
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    form.show();
    form.cancelButton()->hide();
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    form.cancelButton()->show();
    form.cancelButton()->setEnabled(false);
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    form.cancelButton()->setEnabled(true);
    form.close();  // clean: closes through Cancel without a question
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(EntryFormTest, ReadOnlyOpenDisablesEditingAndOkAndTakesNoLock) {
    auto ws2 = workstation();
    frame::appContext().nav.lreadonly = true;
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init());
    EXPECT_TRUE(form.lreadonly());
    EXPECT_TRUE(form.text->isReadOnly());
    EXPECT_TRUE(form.bem->isReadOnly());
    EXPECT_FALSE(form.bezahlt->isEnabled());
    EXPECT_FALSE(form.okButton()->isEnabled());
    EXPECT_TRUE(form.cancelButton()->isEnabled());
    QAbstractItemModel* grid = form.grid->model();
    EXPECT_FALSE(grid->setData(grid->index(0, 0), QStringLiteral("x"), Qt::EditRole));
    EXPECT_FALSE(grid->flags(grid->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(form.okClick());
    EXPECT_TRUE(secondWorkstationCanLock(*ws2));
}

TEST_P(EntryFormTest, ARefusedLockOpensNothingOrReadOnlyByTheUsersChoice) {
    auto ws2 = workstation();
    ASSERT_EQ(ws2->locks->claim(QStringLiteral("zahlungen"), headId, 99, QDateTime::currentDateTime()).status,
              RecordLocks::Status::Held);
    {
        ws1->lockDialog.answers = {frame::SperreGiveUp};
        SampleEntryForm form(setupFor(*ws1), headId);
        EXPECT_FALSE(form.init(false));
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.holdsLock());
        EXPECT_EQ(ws1->lockDialog.texts.size(), 1);
    }
    {
        ws1->lockDialog.answers = {frame::SperreReadOnly};
        SampleEntryForm form(setupFor(*ws1), headId);
        EXPECT_TRUE(form.init(false));
        EXPECT_TRUE(form.lreadonly());
        EXPECT_FALSE(form.okButton()->isEnabled());
        EXPECT_TRUE(form.text->isReadOnly());
    }
    EXPECT_TRUE(ws2->locks->holds(QStringLiteral("zahlungen"), headId));
}

TEST_P(EntryFormTest, AConflictingSaveKeepsFormEditsAndLockAndWritesNothing) {
    auto ws2 = workstation();
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    form.show();
    form.cursor(QStringLiteral("auftragdetail")).setValue(QStringLiteral("adt_ctext"), db::Value(QStringLiteral("meins")));
    form.cursor(QStringLiteral("zahlungen")).setValue(QStringLiteral("zah_ctext"), db::Value(QStringLiteral("meins")));
    {
        db::DataSession other(*ws2->db);
        db::Cursor& c = other.openTable(QStringLiteral("zahlungen"));
        c.first();
        c.setValue(QStringLiteral("zah_ctext"), db::Value(QStringLiteral("fremd")));
        ASSERT_TRUE(other.commitAll().ok);
    }
    EXPECT_FALSE(form.okClick());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.holdsLock());
    EXPECT_FALSE(secondWorkstationCanLock(*ws2));
    EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).value(QStringLiteral("zah_ctext")).toString(), QStringLiteral("meins"));
    EXPECT_TRUE(form.cursor(QStringLiteral("auftragdetail")).hasPendingChanges());
    EXPECT_EQ(text(QStringLiteral("SELECT zah_ctext FROM zahlungen")), QStringLiteral("fremd"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM auftragdetail WHERE adt_ctext = ?"), {QStringLiteral("meins")}).toInt(), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Speichern"));
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("Die Änderungen wurden nicht gespeichert.")));
}

// Fails the commit when it reaches the given table.
class FailingHook : public db::CommitHook {
public:
    explicit FailingHook(QString table) : table_(std::move(table)) {}
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        if (change.table && change.table->name == table_)
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Schreibfehler in %1").arg(table_));
    }

private:
    QString table_;
};

TEST_P(EntryFormTest, AFailureInTheThirdTableWritesNothingAndKeepsEveryBuffer) {
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    form.show();
    FailingHook hook(QStringLiteral("bestell"));
    form.session().pipeline().add(&hook);
    form.cursor(QStringLiteral("zahlungen")).setValue(QStringLiteral("zah_ctext"), db::Value(QStringLiteral("neu")));
    form.cursor(QStringLiteral("auftragdetail")).setValue(QStringLiteral("adt_ctext"), db::Value(QStringLiteral("neu")));
    form.cursor(QStringLiteral("bestell")).setValue(QStringLiteral("bes_mvermerk"), db::Value::memo(QStringLiteral("neu")));
    const qint64 added = form.neuer_datensatz(QStringLiteral("auftragdetail"), QStringLiteral("adt_nid"));
    form.cursor(QStringLiteral("auftragdetail")).setValue(QStringLiteral("adt_ctext"), db::Value(QStringLiteral("angefügt")));
    EXPECT_FALSE(form.okClick());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.holdsLock());
    for (const char* alias : {"zahlungen", "auftragdetail", "bestell"})
        EXPECT_TRUE(form.cursor(QString::fromLatin1(alias)).hasPendingChanges()) << alias;
    EXPECT_EQ(text(QStringLiteral("SELECT zah_ctext FROM zahlungen")), QStringLiteral("Anzahlung"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM auftragdetail WHERE adt_ctext = ?"), {QStringLiteral("neu")}).toInt(), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].detail.contains(QStringLiteral("Schreibfehler in bestell")));

    // Once the cause is gone the same edits save.
    form.session().pipeline().remove(&hook);
    EXPECT_TRUE(form.okClick());
    EXPECT_EQ(text(QStringLiteral("SELECT zah_ctext FROM zahlungen")), QStringLiteral("neu"));
    EXPECT_EQ(text(QStringLiteral("SELECT adt_ctext FROM auftragdetail WHERE adt_nid = ?"), {added}), QStringLiteral("angefügt"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM auftragdetail")).toInt(), 3);
}

// Fails the first `times` commits that reach the table with an error of the given kind.
class FailingTimesHook : public db::CommitHook {
public:
    FailingTimesHook(db::DbErrorKind kind, int times) : kind_(kind), left_(times) {}
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        if (change.table && change.table->name == QStringLiteral("zahlungen") && left_ > 0) {
            --left_;
            throw db::DbError(kind_, QStringLiteral("Motorfehler"));
        }
    }

private:
    db::DbErrorKind kind_;
    int left_;
};

// A save that fails for another reason than a conflict goes to the error handler under
// "SPEICHERN": it is logged, a lock may be repeated at the user's word, and whatever the
// outcome the edits stay until they are saved.
TEST_P(EntryFormTest, AFailedSaveGoesToTheErrorHandlerWhichMayRepeatIt) {
    QTemporaryDir logs;
    frame::setErrorLogLocation(logs.path(), QStringLiteral("fehler"));
    struct Case {
        const char* name;
        db::DbErrorKind kind;
        int answer;  // to the handler's question; 0 = it asks none
        const char* title;
        bool saved;
    };
    const Case cases[] = {
        {"other error: reported, not repeated", db::DbErrorKind::Other, 0, "Fehler", false},
        {"lock, repeated", db::DbErrorKind::Lock, frame::ResultRetry, "Sperre", true},
        {"lock, given up", db::DbErrorKind::Lock, frame::ResultCancel, "Sperre", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = messages.shown().size();
        SampleEntryForm form(setupFor(*ws1), headId);
        ASSERT_TRUE(form.init(false));
        form.show();
        FailingTimesHook hook(c.kind, 1);
        form.session().pipeline().add(&hook);
        form.cursor(QStringLiteral("zahlungen")).setValue(QStringLiteral("zah_ctext"), db::Value(QString::fromLatin1(c.name).left(20)));
        if (c.answer)
            messages.answerMessage(c.answer);
        EXPECT_EQ(form.okClick(), c.saved);
        form.session().pipeline().remove(&hook);
        ASSERT_EQ(messages.shown().size(), before + 1);
        const frame::ShownDialog& shown = messages.shown().back();
        EXPECT_EQ(shown.title, QString::fromLatin1(c.title));
        EXPECT_TRUE((shown.text + shown.detail).contains(QStringLiteral("Motorfehler")));
        EXPECT_EQ(text(QStringLiteral("SELECT zah_ctext FROM zahlungen")) == QString::fromLatin1(c.name).left(20).trimmed(), c.saved);
        EXPECT_EQ(form.isVisible(), !c.saved);
        EXPECT_EQ(form.cursor(QStringLiteral("zahlungen")).hasPendingChanges(), !c.saved);
        if (!c.saved) {
            messages.answerMessage(frame::ResultYes);
            EXPECT_TRUE(form.cancelClick());
        }
    }
    QFile log(QDir(logs.path()).filePath(QStringLiteral("fehler%1.log").arg(QDate::currentDate().year())));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_EQ(logged.count(QStringLiteral("Motorfehler")), 3);
    EXPECT_TRUE(logged.contains(QStringLiteral("Speichern")));
    frame::setErrorLogLocation(QString(), QString());
}

TEST_P(EntryFormTest, ADialogInTheCallersSessionSavesOrRevertsThatSession) {
    db::DataSession caller(*ws1->db);
    db::Cursor& c = caller.openTable(QStringLiteral("zahlungen"));
    c.first();
    c.setValue(QStringLiteral("zah_ctext"), db::Value(QStringLiteral("vom Aufrufer")));
    ui::FormSetup s = setupFor(*ws1);
    s.sharedSession = &caller;
    {
        ui::StandardForm2 dialog(s);
        EXPECT_TRUE(dialog.sharesCallerSession());
        ASSERT_TRUE(dialog.init(false));
        messages.answerMessage(frame::ResultNo);
        EXPECT_FALSE(dialog.cancelClick());  // the caller's pending edit counts
        EXPECT_TRUE(dialog.okClick());
    }
    EXPECT_FALSE(caller.hasPendingChanges());
    EXPECT_EQ(text(QStringLiteral("SELECT zah_ctext FROM zahlungen")), QStringLiteral("vom Aufrufer"));
}

// The lock connection breaks while the form is open (PostgreSQL then frees its locks). The
// save takes the lock again; when the second workstation locked the record meanwhile, the
// save is refused with the message and the form turns read-only.
TEST_P(EntryFormTest, ASaveAfterTheLockConnectionBrokeTakesTheLockAgainOrIsRefused) {
    const bool pg = GetParam() == db::Engine::PostgreSQL;
    const struct {
        const char* name;
        bool secondLocksIt;
    } cases[] = {{"nobody took the record", false}, {"the second workstation locked it meanwhile", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame::ScriptedMessageService shown;
        auto ws2 = workstation();
        const QString before = text(QStringLiteral("SELECT zah_ctext FROM zahlungen"));
        const QString mine = QStringLiteral("meins %1").arg(c.secondLocksIt);
        SampleEntryForm form(setupFor(*ws1), headId);
        ASSERT_TRUE(form.init(false));
        form.show();
        form.cursor(QStringLiteral("zahlungen")).setValue(QStringLiteral("zah_ctext"), db::Value(mine));
        if (pg) {
            using db::RecordLockService;
            ASSERT_NO_FATAL_FAILURE(terminateLockSession(
                *ws2->db, RecordLockService::lockKey(RecordLockService::RecordLock,
                                                     RecordLockService::recordLockId(QStringLiteral("ZAHLUNGEN"), headId))));
        }
        const bool lost = pg && c.secondLocksIt;  // file locks stay with the open file
        if (c.secondLocksIt) {
            RecordLocks::Status got = RecordLocks::Status::HeldElsewhere;
            for (QDeadlineTimer deadline(lost ? 10000 : 0); got != RecordLocks::Status::Held; QThread::msleep(20)) {
                got = ws2->locks->claim(QStringLiteral("zahlungen"), headId, 99, QDateTime::currentDateTime()).status;
                if (deadline.hasExpired())
                    break;
            }
            EXPECT_EQ(got == RecordLocks::Status::Held, lost);
        }
        if (lost) {
            EXPECT_FALSE(form.okClick());
            EXPECT_EQ(shown.shownTexts(), QStringList{frame::lockLostMessage()});
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(form.lockLost());
            EXPECT_TRUE(form.lreadonly());
            EXPECT_FALSE(form.okButton()->isEnabled());
            EXPECT_TRUE(form.text->isReadOnly());
            EXPECT_FALSE(form.holdsLock());
            EXPECT_FALSE(form.saveall());  // asked again, the save refuses with the same message
            EXPECT_EQ(shown.shownTexts(), (QStringList{frame::lockLostMessage(), frame::lockLostMessage()}));
            EXPECT_EQ(text(QStringLiteral("SELECT zah_ctext FROM zahlungen")), before);
            EXPECT_TRUE(ws2->locks->holds(QStringLiteral("zahlungen"), headId));
            EXPECT_TRUE(form.cancelClick());  // read-only now: closes without a question
        } else {
            ASSERT_TRUE(form.saveall()) << shown.shownTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(form.holdsLock());
            EXPECT_FALSE(secondWorkstationCanLock(*ws2));  // held again, by the form
            EXPECT_TRUE(form.okClick());
            EXPECT_TRUE(shown.shownTexts().isEmpty()) << shown.shownTexts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(text(QStringLiteral("SELECT zah_ctext FROM zahlungen")), mine);
            EXPECT_TRUE(secondWorkstationCanLock(*ws2));
        }
    }
}

// A form whose parts are taller than the screen opens within the screen: its parts scroll and
// OK stays in the window.
TEST_P(EntryFormTest, AFormTallerThanTheScreenOpensWithinItWithOkInView) {
    SampleEntryForm form(setupFor(*ws1), headId);
    ASSERT_TRUE(form.init(false));
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    auto* hoch = new QWidget(&form);
    hoch->setMinimumHeight(frei.height() * 2);
    form.contentLayout()->addWidget(hoch);
    form.show();
    QApplication::processEvents();
    EXPECT_LE(form.height(), frei.height());
    const QRect ok(form.okButton()->mapTo(&form, QPoint(0, 0)), form.okButton()->size());
    EXPECT_TRUE(form.rect().contains(ok)) << "OK at " << ok.y() << " in a window " << form.height() << " high";
    form.cancelClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, EntryFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
