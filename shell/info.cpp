/*
 * A frameless splash window showing a valve picture, repainted from scratch on every paint event,
 * with three white labels over it. The constructor builds the start-up form at 429 by 330 pixels
 * with the OK button hidden. Beschriften swaps in language texts where the tables have them.
 * AlsInfoZeigen turns the same window into the about box by making it taller and showing the
 * button, and okbtnClick enables the main window it disabled again.
 */
#include "shell/info.h"

#include "sprache/sprache_tabellen.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace shell {

namespace {
constexpr int kBreite = 429;
constexpr int kHoehe = 330;
// The about box is 50 pixels taller than the splash, which leaves room for the OK button.
constexpr int kHoeheInfo = 380;
} // namespace

TInfo::TInfo(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      label9_(new QLabel(this)),
      label10_(new QLabel(this)),
      label11_(new QLabel(this)),
      okbtn_(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("Info"));
    label9_->setObjectName(QStringLiteral("Label9"));
    label10_->setObjectName(QStringLiteral("Label10"));
    label11_->setObjectName(QStringLiteral("Label11"));
    okbtn_->setObjectName(QStringLiteral("okbtn"));
    setFixedSize(kBreite, kHoehe);
    QFont gross = font();
    gross.setPointSize(16);
    gross.setBold(true);
    label10_->setFont(gross);
    label10_->setText(QStringLiteral("KORDAN Corvane"));
    label9_->setText(QStringLiteral("Stellventilauslegung"));
    label11_->setText(QStringLiteral("Version ") + QLatin1String(sprache::kProgrammVersion));
    for (QLabel* l : {label9_, label10_, label11_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
    }
    label10_->setGeometry(24, 196, 380, 32);
    label9_->setGeometry(24, 232, 380, 22);
    label11_->setGeometry(24, 258, 380, 22);
    // The button is placed for the about box: x = 429 − 110 = 319 and y = 380 − 40 = 340, which is
    // below the splash's 330-pixel bottom, so it only fits once AlsInfoZeigen makes the window
    // taller.
    okbtn_->setGeometry(kBreite - 110, kHoeheInfo - 40, 90, 28);
    okbtn_->hide();
    connect(okbtn_, &QPushButton::clicked, this, &TInfo::okbtnClick);
}

void TInfo::Beschriften(const sprache::SprachTabellen& t)
{
    // An empty table entry keeps the built-in text; the version number always comes from the
    // program, and only the word before it comes from the language.
    if (!t.InfoTexte[1].isEmpty())
        label9_->setText(t.InfoTexte[1]);
    if (!t.InfoTexte[2].isEmpty())
        label10_->setText(t.InfoTexte[2]);
    if (!t.InfoTexte[3].isEmpty())
        label11_->setText(t.InfoTexte[3] + QLatin1Char(' ') + QLatin1String(sprache::kProgrammVersion));
    if (!t.InfoTexte[6].isEmpty())
        okbtn_->setText(t.InfoTexte[6]);
}

void TInfo::AlsInfoZeigen(QWidget* hauptfenster)
{
    hauptfenster_ = hauptfenster;
    setFixedSize(kBreite, kHoeheInfo);
    okbtn_->show();
    if (hauptfenster_) {
        hauptfenster_->setEnabled(false);
        // Centres the box on the main window by aligning the two centre points.
        move(hauptfenster_->geometry().center() - rect().center());
    }
    show();
    raise();
}

void TInfo::okbtnClick()
{
    close();
    if (hauptfenster_)
        hauptfenster_->setEnabled(true);
    // Forgetting the main window means a later close leaves its enabled state alone.
    hauptfenster_ = nullptr;
}

QPixmap TInfo::Bild(const QSize& groesse)
{
    QPixmap bild(groesse);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient grund(0, 0, 0, groesse.height());
    grund.setColorAt(0, QColor(0x1d, 0x3f, 0x6e));
    grund.setColorAt(1, QColor(0x0b, 0x1a, 0x30));
    p.fillRect(bild.rect(), grund);

    // A globe valve in section: pipe, body, bonnet, stem and a diaphragm
    // actuator on top.
    const QColor metall(0xc8, 0xd2, 0xdc);
    const QColor kante(0x8a, 0x9b, 0xad);
    p.setPen(QPen(kante, 2));
    p.setBrush(metall);
    p.drawRect(QRectF(40, 120, 120, 34));   // inlet pipe
    p.drawRect(QRectF(270, 120, 120, 34));  // outlet pipe
    p.drawEllipse(QRectF(150, 92, 130, 90)); // body
    p.drawRect(QRectF(195, 62, 40, 34));    // bonnet
    p.setBrush(QColor(0xe0, 0x8a, 0x2a));
    p.drawRect(QRectF(211, 30, 8, 34));     // stem
    p.setBrush(metall);
    QPainterPath antrieb;
    antrieb.moveTo(150, 34);
    antrieb.cubicTo(160, 0, 270, 0, 280, 34);
    antrieb.closeSubpath();
    p.drawPath(antrieb);                    // actuator housing
    // flow arrows
    p.setPen(QPen(QColor(0x6f, 0xc3, 0xff), 3));
    for (int x : {60, 300}) {
        p.drawLine(x, 137, x + 50, 137);
        p.drawLine(x + 50, 137, x + 42, 131);
        p.drawLine(x + 50, 137, x + 42, 143);
    }
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    // The separator sits just above the name label at y 196; only it and the gradient follow the
    // given size, while the valve drawing keeps fixed coordinates.
    p.drawLine(24, 190, groesse.width() - 24, 190);
    return bild;
}

void TInfo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The picture is drawn at the current size, so the taller about box gets the gradient over its
    // full height.
    p.drawPixmap(0, 0, Bild(size()));
}

} // namespace shell
