#pragma once

#include "support/PanelFixture.h"
#include "panel/PanelView.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <memory>

// A panel view over the fixture's model, shown offscreen at the given size,
// and clips of every kind.
class PanelViewFixture : public PanelFixture {
protected:
    void TearDown() override
    {
        view.reset();
        PanelFixture::TearDown();
    }

    PanelView& showView(const QSize& size = QSize(800, 360))
    {
        view = std::make_unique<PanelView>(*model);
        view->resize(size);
        view->show();
        view->activateWindow();
        processEvents();
        return *view;
    }

    static void processEvents()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    static ClipItem::Content content(ClipKind kind, const QString& text)
    {
        ClipItem::Content content;
        content.kind = kind;
        content.text = text;
        return content;
    }

    static QByteArray png(const QSize& size)
    {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, size.width(), size.height());
        gradient.setColorAt(0, QColor("#FF9F0A"));
        gradient.setColorAt(1, QColor("#5E5CE6"));
        painter.fillRect(image.rect(), gradient);
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    ClipRef addImage(const QSize& size, qint64 secondsAgo = 0)
    {
        ClipItem::Content image = content(ClipKind::image, QString());
        image.text.reset();
        image.imageData = png(size);
        image.imageWidth = size.width();
        image.imageHeight = size.height();
        return addClip(image, secondsAgo);
    }

    ClipRef addFiles(const QStringList& paths, qint64 secondsAgo = 0)
    {
        ClipItem::Content files = content(ClipKind::file, paths.join(QLatin1Char('\n')));
        files.filePaths = paths;
        return addClip(files, secondsAgo);
    }

    std::unique_ptr<PanelView> view;
};
