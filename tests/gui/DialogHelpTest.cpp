// F1 in each dialog opens its own page of the help; other keys keep their dialog meaning.
#include "dialogs/TFormCss.h"
#include "dialogs/TFormDIV.h"
#include "dialogs/TFormFInfo.h"
#include "dialogs/TFormFormular.h"
#include "dialogs/TFormFrames.h"
#include "dialogs/TFormIFrame.h"
#include "dialogs/TFormImage.h"
#include "dialogs/TFormImgInfo.h"
#include "dialogs/TFormInput.h"
#include "dialogs/TFormObject.h"
#include "dialogs/TFormPropFont.h"
#include "dialogs/TFormPropInp.h"
#include "dialogs/TFormProperty.h"
#include "dialogs/TFormSelect.h"
#include "dialogs/TFormSettings.h"
#include "dialogs/TFormTD.h"
#include "dialogs/TFormTable.h"
#include "dialogs/TfrmPageProp.h"
#include "shell/SmallWindows.h"
#include "shell/TFormSetup.h"
#include "sourcetools/TFormFiles.h"
#include "sourcetools/TFormSpecial.h"
#include "support/DialogChildren.h"
#include "tables/TFormInsTR.h"
#include "tables/TFormSelTd.h"
#include "tables/TFormTable2.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
// The dialog is built by a function and not stored, so one dialog exists at a time and its turn
// starts with a fresh object.
struct HelpCase {
    std::function<DialogWithHelp *()> make;
    int context;
};

// The dialog type is a template argument, so the lambda needs no capture. The type must derive
// from DialogWithHelp and be constructible without arguments.
template <typename Dialog> HelpCase Case(int context)
{
    return {[] { return new Dialog; }, context};
}
} // namespace

// F1 must report the dialog's own context number once and leave the dialog open, while Esc must
// close it without asking for help again.
TEST(DialogHelp, F1OpensThePageOfEachDialogAndEscStillCloses)
{
    // Several dialogs share a number because their help is on the same page, for example 150 for
    // the form and table dialogs. The numbers therefore cannot serve to tell dialogs apart.
    const HelpCase cases[] = {
        Case<TFormCss>(140),      Case<TFormDIV>(140),     Case<TFormFormular>(150),
        Case<TFormFrames>(210),   Case<TFormIFrame>(210),  Case<TFormImage>(200),
        Case<TFormInput>(150),    Case<TFormObject>(140),  Case<TFormSelect>(80),
        Case<TFormSettings>(140), Case<TFormTD>(80),       Case<TFormTable>(150),
        Case<TFormTable2>(150),   Case<TFormInsTR>(150),   Case<TFormSelTd>(150),
        Case<TFormFiles>(60),     Case<TFormSpecial>(140), Case<TFormSetup>(90),
        Case<TFormText>(70),      Case<TAboutBox>(50),     Case<TfrmPageProp>(80),
        Case<TFormProperty>(80),  Case<TFormImgInfo>(200), Case<TFormPropInp>(80),
        Case<TFormPropFont>(80),  Case<TFormFInfo>(80),
    };
    for (const HelpCase &c : cases) {
        std::unique_ptr<DialogWithHelp> d(c.make());
        const std::string name = d->metaObject()->className();
        QList<int> shown;
        // Replacing ShowHelp records the number instead of opening a help window. A list is used
        // so that a second call for one key press would show.
        d->ShowHelp = [&](int context) { shown << context; };
        PressF1(d.get());
        EXPECT_EQ(shown, QList<int>({c.context})) << name;
        EXPECT_TRUE(d->isVisible()) << name;
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << name;
        // The size is checked again after Esc, since a key passed on to the help would have added
        // an entry.
        EXPECT_EQ(shown.size(), 1) << name;
    }
}
