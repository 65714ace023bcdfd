#pragma once
// A main window built headless with a scripted prompter.
#include "documents/PageDocument.h"
#include "editor/SourceEditor.h"
#include "shell/TMainForm.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QDir>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts without the settings and lists an earlier test of this
        // process left behind, as it does when run on its own.
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
             QStringLiteral("/htmldata"))
            .removeRecursively();
        form = std::make_unique<TMainForm>();
        auto p = std::make_unique<ScriptedPrompter>();
        prompter = p.get();
        form->SetPrompter(std::move(p));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The start-up finishes once the window has painted.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->EngineVersion != 0; }, 10000));
    }
    void TearDown() override
    {
        form->hide();
        form.reset();
    }
    void Trigger(const char *name)
    {
        QAction *a = form->Action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }

    std::unique_ptr<TMainForm> form;
    ScriptedPrompter *prompter = nullptr;
};
