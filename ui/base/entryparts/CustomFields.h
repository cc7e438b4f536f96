#pragma once

#include "ui/base/entryparts/FolderFiling.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::ui {

// Kinds of a custom field's value (fel_nart).
enum class FieldKind { Text = 1, Number = 2, Date = 3, Check = 4, Choice = 5 };

struct CustomFieldDef {
    qint64 id = 0;
    QString caption;
    FieldKind kind = FieldKind::Text;
    QStringList choices;      // kind 5: the lines of the choice list, an empty entry first
    bool restricted = false;  // kind 5: only values of the list
};

// The typed copies of a value text as kdfelder keeps them beside the text.
struct TypedValue {
    double number = 0;  // the number of the text (German or plain decimal mark)
    QDate date;         // the date of the text (dd.mm.yyyy), invalid when none
    bool logical = true;  // false only for a text beginning with "F" (.F., falsch)
};
TypedValue typedCopies(const QString& text);

// The custom-field values of one owner (address, article, position or sales document) of one type code.
// Values are edited here and written into the session's `kdfelder` cursor by speichern(),
// so that the form's commit stores them.
class CustomFields {
public:
    // `ownerField` names the owner column of kdfelder: kdf_nadrid, kdf_nartid, kdf_nadtid or
    // kdf_naufid (sales documents).
    CustomFields(db::DataSession& session, int type, const QString& ownerField, qint64 ownerId,
                 RightsCheck rights = loggedInUserRights());

    bool valid() const { return valid_; }  // a known owner field
    // The definitions of the type, all (folderId 0) or those filed in one folder.
    std::vector<CustomFieldDef> definitions(qint64 folderId = 0) const;
    // The folders below the registry key of the type's folder root, in tree order; a folder
    // the user may not see (right 8) is left out with its subtree.
    std::vector<FolderNode> folders(const QString& rootKey) const;
    // The owner's values, read once (Clear() reads them again at the next call).
    QString value(qint64 fieldId);
    // Sets a value; a restricted choice outside its list is refused with the message.
    bool setValue(const CustomFieldDef& def, const QString& text);
    void clear();
    // Puts every value into the kdfelder buffer: changed values in place, new ones appended,
    // emptied ones deleted. False with a message when the table cannot hold the change.
    bool speichern();
    // "Neuer Eintrag" is allowed (right 1 on the type).
    bool mayCreateDefinition() const;

private:
    void load();

    db::DataSession& session_;
    int type_;
    QString ownerField_;
    qint64 ownerId_;
    RightsCheck rights_;
    bool valid_ = false;
    bool loaded_ = false;
    QHash<qint64, QString> values_;
};

}  // namespace mivo::ui
