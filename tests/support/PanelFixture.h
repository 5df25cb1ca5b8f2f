#pragma once

#include "support/FakeFileRevealer.h"
#include "support/FakeUrlOpener.h"
#include "support/StoreFixture.h"
#include "PanelModel.h"

// A panel model over a store in a temporary folder, shown (visible and
// prepared) unless a test hides it.
class PanelFixture : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        makeModel();
    }

    // The store opened again, as by the next run, with a new panel model.
    void reopenPanel()
    {
        model.reset();
        reopen();
        makeModel();
    }

    void TearDown() override
    {
        model.reset();
        StoreFixture::TearDown();
    }

    void makeModel()
    {
        model = std::make_unique<PanelModel>(*store, browser, fileManager);
        // Small lists are searched at once; a loaded machine must not make
        // a test see half a result.
        model->firstSearchMs = -1;
        show();
    }

    void show()
    {
        model->isVisible = true;
        model->prepareForShow();
    }

    // A clip of any kind, added `secondsAgo` before now.
    ClipRef addClip(ClipItem::Content content, qint64 secondsAgo = 0)
    {
        const QDateTime saved = now;
        now = now.addSecs(-secondsAgo);
        if (content.contentHash.isEmpty())
            content.contentHash = ContentHash::compute(ClipKinds::rawValue(content.kind),
                                                       QUuid::createUuid().toByteArray());
        auto clip = std::make_shared<ClipItem>(content);
        store->add(clip);
        now = saved;
        return clip;
    }

    // The texts of the listed clips, in list order.
    QStringList listed() const
    {
        QStringList result;
        for (const ClipRef& clip : model->items())
            result.append(clip->text().value_or(QStringLiteral("<none>")));
        return result;
    }

    FakeUrlOpener browser;
    FakeFileRevealer fileManager;
    std::unique_ptr<PanelModel> model;
};
