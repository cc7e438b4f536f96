#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QListWidget;

namespace mivo::frame {

// The list caption of a tenant folder entry: the text after its last point in word case
// ("daten.muster" -> "Muster"); empty when the entry has no such text.
QString tenantCaption(const QString& entry);

// "Mandant auswählen": one item per entry that has a caption, the first selected; only OK.
class TenantChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit TenantChoiceDialog(const QStringList& tenants, QWidget* parent = nullptr);
    // The entry whose item is selected; nullopt when there is none (the caller takes "daten").
    std::optional<QString> chosen() const;

public slots:
    void reject() override {}

private:
    QListWidget* list_;
};

// Shows the choice modally and returns the chosen entry.
std::optional<QString> datenauswahl(const QStringList& tenants, QWidget* parent = nullptr);

}  // namespace mivo::frame
