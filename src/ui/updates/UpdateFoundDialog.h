#pragma once

#include "UpdateOffer.h"

#include <QDialog>

// The window that offers a newer release: what is new, which version the
// user has, the release notes, and the choice to download now or later.
// Accepting means "download".
class UpdateFoundDialog : public QDialog {
    Q_OBJECT
public:
    UpdateFoundDialog(const UpdateOffer& offer, const QString& currentVersion, QWidget* parent = nullptr);
};
