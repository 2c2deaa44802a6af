#pragma once

#include "Canvas.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

// A canvas on the screen showing a model the test builds: change M, then Show().
class TCanvasFixture : public ::testing::Test {
protected:
    TCanvas Canvas;
    TModelState M;
    TScreen S;

    void SetUp() override {
        Canvas.resize(800, 600);
        Canvas.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Canvas));
        Use(skList);
    }

    void Use(TStructureKind kind) {
        M = TModelState{};
        M.Kind = kind;
        ResetModel(M);
        Show();
    }

    void Show() {
        RefreshView(M, S);
        Canvas.Apply(S);
    }

    // Component j in use at (x, y), the target of pointer i.
    void Place(int j, int x, int y, int i = 0) {
        M.Component(j).InUse = 1;
        M.Component(j).X = static_cast<std::int16_t>(x);
        M.Component(j).Y = static_cast<std::int16_t>(y);
        if (i > 0)
            M.Pointer(i).Target = static_cast<TComponentRef>(j);
    }

    QImage Picture() { return Canvas.grab().toImage(); }
};
