#pragma once

#include "support/PanelFixture.h"
#include "support/SamplePng.h"
#include "PanelView.h"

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

    ClipRef addImage(const QSize& size, qint64 secondsAgo = 0)
    {
        ClipItem::Content image = content(ClipKind::image, QString());
        image.text.reset();
        image.imageData = samplePng(size);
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
