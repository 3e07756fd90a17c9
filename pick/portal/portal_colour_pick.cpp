#include "pick/portal/portal_colour_pick.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QRandomGenerator>

namespace quorvel::pick {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kResponse = QStringLiteral("Response");

// PickColor came with version 2 of the interface.
constexpr uint kPickColorVersion = 2;
// The first call may start the portal (and its desktop's back end) on the bus.
constexpr int kCheckTimeoutMs = 5000;

// The front-end waits on its back-end for ever: a back-end that never answers would hold the
// pick, and a `quorvel --pick` bound to a key, for good. No one takes this long over a pick.
constexpr int kAnswerLimitMs = 60000;

// The Response signal's codes.
constexpr uint kSuccess = 0;
constexpr uint kCancelled = 1;

// The object the portal makes for a request: known before the call from the caller's unique
// name (":1.42" as "1_42") and the token it passes, so the caller can listen for the answer
// before asking, and cannot miss it.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("%1/request/%2/%3").arg(kObject, sender, token);
}

std::optional<colour::ColourValue> ColourOfResults(const QVariantMap& results) {
    const QVariant value = results.value(QStringLiteral("color"));
    if (!value.canConvert<QDBusArgument>()) {
        return std::nullopt;
    }
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ddd)")) {
        return std::nullopt;
    }
    double red = 0, green = 0, blue = 0;
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    return colour::ColourFromFractions(red, green, blue);
}

}  // namespace

PortalColourPick::PortalColourPick(QObject* parent) : QObject(parent) {
    answerLimit_.setSingleShot(true);
    answerLimit_.setInterval(kAnswerLimitMs);
    connect(&answerLimit_, &QTimer::timeout, this, [this] {
        Abandon();
        emit failed(tr("the desktop's screen picker did not answer in time"));
    });
}

PortalColourPick::~PortalColourPick() {
    Abandon();
}

void PortalColourPick::Check() {
    if (state_ != State::Unknown) {
        return;
    }
    state_ = State::Checking;
    bus_ = QDBusConnection::sessionBus();
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kObject, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kScreenshot << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(get, kCheckTimeoutMs), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *call;
            bool isNumber = false;
            const uint version = reply.isError() ? 0 : reply.value().variant().toUInt(&isNumber);
            state_ =
                isNumber && version >= kPickColorVersion ? State::Available : State::Unavailable;
            emit checked();
        });
}

void PortalColourPick::Start(const QString& parentWindow) {
    Abandon();
    // New for every pick: the portal names the request's object after it.
    const QString token = QStringLiteral("quorvel%1_%2")
                              .arg(++requests_)
                              .arg(QRandomGenerator::global()->generate(), 0, 16);
    Subscribe(RequestPath(bus_, token));
    answerLimit_.start();

    QDBusMessage pick =
        QDBusMessage::createMethodCall(kService, kObject, kScreenshot, QStringLiteral("PickColor"));
    pick << parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(pick), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, request = requestPath_](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                if (requestPath_ != request) {
                    return;  // answered already, or abandoned for a newer pick
                }
                const QDBusPendingReply<QDBusObjectPath> reply = *call;
                if (reply.isError()) {
                    Fail(tr("the desktop's screen picker did not answer: %1")
                             .arg(reply.error().message()));
                } else if (reply.value().path() != request) {
                    // A portal from before request objects were named in advance.
                    Subscribe(reply.value().path());
                }
            });
}

void PortalColourPick::OnResponse(uint response, const QVariantMap& results,
                                  const QDBusMessage& message) {
    if (message.path() != requestPath_) {
        return;
    }
    answerLimit_.stop();
    Unsubscribe();
    if (response == kSuccess) {
        if (const auto colour = ColourOfResults(results)) {
            emit picked(*colour);
            return;
        }
        emit failed(tr("the desktop's screen picker gave no colour"));
    } else if (response == kCancelled) {
        emit failed(tr("the pick was cancelled"));
    } else {
        emit failed(tr("the desktop's screen picker failed"));
    }
}

void PortalColourPick::Subscribe(const QString& requestPath) {
    Unsubscribe();
    requestPath_ = requestPath;
    bus_.connect(kService, requestPath_, kRequest, kResponse, this,
                 SLOT(OnResponse(uint, QVariantMap, QDBusMessage)));
}

void PortalColourPick::Unsubscribe() {
    if (!requestPath_.isEmpty()) {
        bus_.disconnect(kService, requestPath_, kRequest, kResponse, this,
                        SLOT(OnResponse(uint, QVariantMap, QDBusMessage)));
        requestPath_.clear();
    }
}

// Closes the picker still open, if any: its answer is no longer wanted.
void PortalColourPick::Abandon() {
    answerLimit_.stop();
    if (requestPath_.isEmpty()) {
        return;
    }
    const QString request = requestPath_;
    Unsubscribe();
    bus_.call(QDBusMessage::createMethodCall(kService, request, kRequest, QStringLiteral("Close")),
              QDBus::NoBlock);
}

void PortalColourPick::Fail(const QString& reason) {
    answerLimit_.stop();
    Unsubscribe();
    emit failed(reason);
}

}  // namespace quorvel::pick
