#include "AboutDialog.h"

#include "AboutPanel.h"
#include "AppIcon.h"
#include "BuildInfo.h"
#include "DialogHeader.h"
#include "UpdateBuildSettings.h"

#include <QLabel>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The small size desktops use for secondary text (11 against 13 points).
constexpr qreal smallFontRatio = 11.0 / 13.0;
constexpr qreal paragraphSpacing = 6;
constexpr int creditsWidth = 380;
} // namespace

AboutDialog::AboutDialog(bool updaterCredit, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Über Paxlet"));
    setWindowIcon(AppIcon::icon());

    QLabel* icon = DialogHeader::icon(Qt::AlignCenter);

    // The name is fixed, whatever the application object is called.
    QLabel* name = DialogHeader::title(QStringLiteral("Paxlet"), 1.3);
    name->setAlignment(Qt::AlignCenter);

    auto* version = new QLabel(versionText());
    QFont small = version->font();
    small.setPointSizeF(small.pointSizeF() * smallFontRatio);
    version->setFont(small);
    version->setAlignment(Qt::AlignCenter);

    auto* creditsView = new QTextBrowser;
    creditsView->setOpenExternalLinks(true);
    creditsView->setFrameShape(QFrame::NoFrame);
    creditsView->viewport()->setAutoFillBackground(false);
    creditsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    creditsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    creditsView->setLineWrapMode(QTextEdit::FixedPixelWidth);
    creditsView->setLineWrapColumnOrWidth(creditsWidth);
    m_credits = creditsView->document();
    writeCredits(updaterCredit);
    creditsView->setFixedSize(creditsWidth, int(std::ceil(m_credits->size().height())));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(6);
    layout->addWidget(icon);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addSpacing(8);
    layout->addWidget(creditsView, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString AboutDialog::versionText()
{
    return tr("Version %1 (%2)").arg(QString::fromUtf8(BuildInfo::shortVersion), QString::fromUtf8(BuildInfo::buildNumber));
}

QString AboutDialog::frameworkVersion()
{
    const QString version = QString::fromUtf8(UpdateBuildSettings::frameworkVersion);
    return version.isEmpty() ? QStringLiteral("2") : version;
}

void AboutDialog::writeCredits(bool updaterCredit)
{
    QTextCharFormat primary;
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * smallFontRatio);
    primary.setFont(font);
    primary.setForeground(palette().color(QPalette::WindowText));
    QTextCharFormat secondary = primary;
    secondary.setForeground(palette().color(QPalette::PlaceholderText));

    QTextBlockFormat paragraph;
    paragraph.setAlignment(Qt::AlignHCenter);
    paragraph.setBottomMargin(paragraphSpacing);

    QTextCursor cursor(m_credits);
    cursor.setBlockFormat(paragraph);
    cursor.setBlockCharFormat(primary);
    cursor.insertText(tr("Zwischenablage-Verlauf mit Suche, Pinnwänden und direktem Einfügen.") + u'\n', primary);

    const QUrl& website = AboutPanel::website();
    QTextCharFormat link = primary;
    if (website.isValid() && !website.host().isEmpty()) {
        link.setAnchor(true);
        link.setAnchorHref(website.toString());
        link.setForeground(palette().color(QPalette::Link));
        link.setFontUnderline(true);
        cursor.insertText(website.host(), link);
    } else {
        cursor.insertText(QString::fromUtf8(BuildInfo::websiteUrl), primary);
    }
    if (!updaterCredit)
        return;
    cursor.insertText(QStringLiteral("\n\n"), primary);

    cursor.insertText(tr("Programmupdates mit %1 %2")
                              .arg(QString::fromUtf8(UpdateBuildSettings::frameworkName), frameworkVersion())
                          + u'\n' + QStringLiteral("© %1, ").arg(QString::fromUtf8(UpdateBuildSettings::frameworkProject))
                          + QString::fromUtf8(UpdateBuildSettings::frameworkLicence),
                      secondary);
}
