// The pick from the screen through the desktop portal, on the real window, against the fake
// portal on a private session bus: each answer the portal can give, a portal too old to
// pick, and portals that never answer while the user goes on working.
#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <optional>

#include "fake_portal_process.h"
#include "form1_fixture.h"

namespace quorvel::window {
namespace {

const QString kPick = QStringLiteral("画面から色を取得");

class ScreenPickTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { bus_ = std::make_unique<PrivateSessionBus>(); }
    static void TearDownTestSuite() { bus_.reset(); }

    void SetUp() override { ASSERT_TRUE(bus_->IsRunning()); }
    void TearDown() override {
        if (QMenu* menu = OpenMenu()) {
            menu->close();
        }
    }

    // The window comes after the portal: it looks for one once it is on the screen.
    void Open(const QStringList& portalArguments) {
        if (!portalArguments.isEmpty()) {
            portal.emplace(portalArguments);
            ASSERT_TRUE(portal->IsReady());
        }
        session.emplace();
        ASSERT_TRUE(session->IsActive());
        session->TypeCode(QStringLiteral("4A90D9"));
        session->Command1()->setFocus();
    }

    // The pick entry of a menu opened on the background.
    QAction* PickEntry() {
        QMenu* menu = session->RightClick(Form1Session::BackgroundPoint());
        if (menu == nullptr) {
            return nullptr;
        }
        const auto actions = menu->actions();
        const auto pick = std::ranges::find(actions, kPick, &QAction::text);
        return pick == actions.end() ? nullptr : *pick;
    }

    // Chooses the entry once the portal has been found; false if it never is.
    bool ChoosePick() {
        QAction* pick = PickEntry();
        if (pick == nullptr || !QTest::qWaitFor([pick] { return pick->isEnabled(); })) {
            return false;
        }
        return Choose(OpenMenu(), kPick);
    }

    QStringList PickCalls() const { return portal->Calls().filter(QStringLiteral("PickColor")); }

    static inline std::unique_ptr<PrivateSessionBus> bus_;
    std::optional<FakePortalProcess> portal;
    std::optional<Form1Session> session;
};

TEST_F(ScreenPickTest, EachAnswerOfThePortalShowsOnEveryViewOrChangesNothing) {
    const struct {
        QStringList portal;
        std::optional<QColor> picked;  // none: the answer changes nothing
    } rows[] = {
        {{"--answer", "colour", "--colour", "0,0,0"}, QColor(0, 0, 0)},
        {{"--answer", "colour", "--colour", "1,1,1"}, QColor(255, 255, 255)},
        {{"--answer", "colour", "--colour", "0.5,0.5,0.5"}, QColor(128, 128, 128)},
        {{"--answer", "colour", "--colour", "0.2,0.6,0.8"}, QColor(51, 153, 204)},
        {{"--answer", "colour", "--colour", "1,0.0019,0.998"}, QColor(255, 0, 254)},
        {{"--answer", "cancelled"}, std::nullopt},
        {{"--answer", "failed"}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.portal.join(u' ').toStdString());
        Open(row.portal);
        QSignalSpy failures(session->form->findChild<pick::ScreenColourPick*>(),
                            &pick::ScreenColourPick::failed);
        const Views before = session->Shown();
        ASSERT_TRUE(ChoosePick());
        if (row.picked) {
            const Views expected =
                Expected(row.picked->red(), row.picked->green(), row.picked->blue());
            EXPECT_TRUE(QTest::qWaitFor([&] { return session->Shown() == expected; }));
            EXPECT_EQ(session->Shown(), expected);
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return failures.count() == 1; }));
            EXPECT_EQ(session->Shown(), before);
        }
        // One call, for no window the portal could name on this platform, with a token.
        EXPECT_EQ(PickCalls().size(), 1);
        EXPECT_TRUE(PickCalls().value(0).contains(
            QRegularExpression(QStringLiteral("parent_window= handle_token=quorvel\\w+$"))))
            << PickCalls().value(0).toStdString();
        session.reset();
        portal.reset();
    }
}

TEST_F(ScreenPickTest, WithoutAPortalThatCanPickTheEntryIsDisabledAndSaysWhy) {
    // On this platform no program can grab the screen: only the portal could pick.
    for (const QStringList& arguments : {QStringList{"--version", "1"}, QStringList{}}) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        Open(arguments);
        QTest::qWait(100);  // time for the portal to answer, were it going to
        QAction* pick = PickEntry();
        ASSERT_NE(pick, nullptr);
        EXPECT_FALSE(pick->isEnabled());
        EXPECT_TRUE(pick->toolTip().contains(QStringLiteral("取得できません")))
            << pick->toolTip().toStdString();
        OpenMenu()->close();
        const Views before = session->Shown();
        QTest::keyClick(session->Command1(), Qt::Key_P, Qt::ControlModifier);
        QTest::qWait(100);
        EXPECT_EQ(session->Shown(), before);
        if (portal) {
            EXPECT_TRUE(PickCalls().isEmpty()) << "a version 1 portal has no PickColor";
        }
        session.reset();
        portal.reset();
    }
}

TEST_F(ScreenPickTest, APortalThatNeverAnswersLeavesTheWindowWorking) {
    for (const char* answer : {"silent", "hung"}) {
        SCOPED_TRACE(answer);
        Open({QStringLiteral("--answer"), QString::fromLatin1(answer)});
        ASSERT_TRUE(ChoosePick());
        ASSERT_TRUE(QTest::qWaitFor([&] { return PickCalls().size() == 1; }));
        // The slider keys go on working while the picker stays open.
        QSlider* blue = session->Slider("Slider1");
        blue->setFocus();
        QTest::keyClick(blue, Qt::Key_Right);
        QTest::keyClick(blue, Qt::Key_PageUp);
        EXPECT_EQ(session->Shown(), Expected(74, 144, 217 + 1 + 5));
        // Ctrl+P starts a new pick in place of the one that never ended.
        QTest::keyClick(blue, Qt::Key_P, Qt::ControlModifier);
        if (QString::fromLatin1(answer) == QLatin1String("silent")) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return PickCalls().size() == 2; }));
            EXPECT_EQ(portal->Calls().filter(QStringLiteral("Close")).size(), 1);
        }
        session.reset();
        portal.reset();
    }
}

}  // namespace
}  // namespace quorvel::window
