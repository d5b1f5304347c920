/*
 * Turns a drawing name into a flat line drawing inside a given area of a QPainter. DrawArt picks
 * one scene function by name. Each scene composes device primitives (modem back and front,
 * computer, wall outlet, phone socket, splitter, phone) and then routes cables between them. The
 * device primitives return anchor points, such as plug positions, so a scene draws a device before
 * the cables that join it. Every position is a fixed pixel offset from the area's edges or centre,
 * so the area must be large enough for the scene. DrawIconGlyph instead draws in fixed 64 x 64
 * coordinates.
 */
#include "Schematics.h"

#include <QPainterPath>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "ArtworkStyle.h"

namespace {

using namespace style;

// Round caps and joins soften the cable corners and line ends; with no arguments the pen is the
// standard line colour and width.
QPen Stroke(const QColor& color = kLine, qreal width = kStroke) {
  QPen pen(color, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// Changes the painter's font and pen and leaves them changed, so callers set the pen again before
// drawing shapes after a label.
void Label(QPainter& painter, const QRect& box, const QString& text, bool bold = false,
           const QColor& color = kMuted) {
  painter.setFont(Font(12, bold));
  painter.setPen(color);
  painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// Resets the brush after filling so later outlines stay hollow, but leaves the pen set to the
// standard stroke.
void Device(QPainter& painter, const QRectF& box) {
  painter.setPen(Stroke());
  painter.setBrush(kDevice);
  painter.drawRoundedRect(box, 6, 6);
  painter.setBrush(Qt::NoBrush);
}

// The sockets on the back of the modem, left to right.
enum Socket { kPowerSocket, kDslSocket, kLanSocket, kUsbSocket, kSocketCount };

// Indexed by Socket, so plug[kDslSocket] is where a DSL cable must end.
struct ModemBack {
  std::array<QPointF, kSocketCount> plug;  // where a cable enters each socket (bottom edge)
};

// Splits the width into kSocketCount equal columns and centres socket i in column i, 42% of the
// way down. For example, with width 400 the step is 100 and the centres lie at left + 50, 150, 250
// and 350. A `highlighted` value outside 0..3 highlights nothing.
ModemBack DrawModemBack(QPainter& painter, const QRect& box, int highlighted) {
  Device(painter, box);
  static const std::array<const char*, kSocketCount> names{"POWER", "DSL", "LAN", "USB"};
  ModemBack back;
  const qreal step = box.width() / static_cast<qreal>(kSocketCount);
  for (int i = 0; i < kSocketCount; ++i) {
    const qreal cx = box.left() + step * (i + 0.5);
    const qreal cy = box.top() + box.height() * 0.42;
    QRectF socket;
    // Each socket has its own shape so they can be told apart: power is round (18), DSL is 16 x
    // 12, LAN is 20 x 16 and USB is 18 x 10.
    if (i == kPowerSocket) {
      socket = QRectF(cx - 9, cy - 9, 18, 18);
    } else if (i == kDslSocket) {
      socket = QRectF(cx - 8, cy - 6, 16, 12);
    } else if (i == kLanSocket) {
      socket = QRectF(cx - 10, cy - 8, 20, 16);
    } else {
      socket = QRectF(cx - 9, cy - 5, 18, 10);
    }
    painter.setPen(Stroke());
    painter.setBrush(i == highlighted ? kAccentTint : kPaper);
    if (i == kPowerSocket) {
      painter.drawEllipse(socket);
    } else {
      painter.drawRect(socket);
    }
    painter.setBrush(Qt::NoBrush);
    if (i == highlighted) {
      painter.setPen(Stroke(kAccent, kStroke));
      // The accent ring has radius 17, so it encloses even the widest socket (LAN, 20 x 16).
      painter.drawEllipse(socket.center(), 17, 17);
    }
    // Each label spans its whole column and sits 20 px above the device's bottom edge, so it stays
    // under its socket.
    Label(painter,
          QRect(static_cast<int>(cx - step / 2), box.bottom() - 20, static_cast<int>(step), 16),
          names[i], i == highlighted, i == highlighted ? kAccent : kMuted);
    // The plug point is the bottom centre of the socket shape, not of the device; callers end
    // cables 4 px below it.
    back.plug[i] = QPointF(cx, socket.bottom());
  }
  return back;
}

// The lamps on the front; `lit` lights one of them green.
void DrawModemFront(QPainter& painter, const QRect& box, int lit, bool antennas = false) {
  // The antennas rise 30 px above the box, outside it, so callers must leave that much room above
  // the front.
  if (antennas) {
    painter.setPen(Stroke(kLine, 3));
    painter.drawLine(QPointF(box.left() + 18, box.top()), QPointF(box.left() + 10, box.top() - 30));
    painter.drawLine(QPointF(box.right() - 18, box.top()),
                     QPointF(box.right() - 10, box.top() - 30));
  }
  Device(painter, box);
  static const std::array<const char*, 5> names{"POWER", "DSL", "LAN", "WLAN", "USB"};
  // Five lamp columns in the order of `names`, so `lit` uses these indices: 0 power, 1 DSL, 2 LAN,
  // 3 WLAN, 4 USB. A value such as -1 lights none.
  const qreal step = box.width() / 5.0;
  for (int i = 0; i < 5; ++i) {
    const QPointF lamp(box.left() + step * (i + 0.5), box.top() + box.height() * 0.38);
    painter.setPen(Stroke(kLine, 1.5));
    painter.setBrush(i == lit ? kGood : kPaper);
    painter.drawEllipse(lamp, 5, 5);
    painter.setBrush(Qt::NoBrush);
    if (i == lit) {
      painter.setPen(Stroke(kGood, 1.5));
      painter.drawEllipse(lamp, 9, 9);
    }
    // A narrow front names only the lamp that matters.
    if (step >= 44 || i == lit) {
      // A label is at least 52 px wide and centred on its lamp. With a front 140 px wide the step
      // is 28, so a lit label spills into its neighbours' columns. This is why the other labels
      // are dropped below a 44 px step, which means a width under 220.
      const int width = std::max(static_cast<int>(step), 52);
      Label(painter, QRect(static_cast<int>(lamp.x()) - width / 2, box.bottom() - 18, width, 14),
            names[i], i == lit, i == lit ? kGood : kMuted);
    }
  }
}

// A desktop computer; returns where its network cable enters.
QPointF DrawComputer(QPainter& painter, const QRect& box) {
  // The monitor takes the left 68% of the width and 62% of the height. The tower fills the rest, 8
  // px to the right of it, starting 18% down. In a 120 x 96 box the monitor is about 82 x 60 and
  // the tower about 29 px wide and 79 px tall.
  const QRectF monitor(box.left(), box.top(), box.width() * 0.68, box.height() * 0.62);
  painter.setPen(Stroke());
  painter.setBrush(kDevice);
  painter.drawRoundedRect(monitor, 4, 4);
  painter.setBrush(kAccentTint);
  painter.drawRect(monitor.adjusted(6, 6, -6, -6));
  painter.setBrush(Qt::NoBrush);
  const qreal foot = monitor.center().x();
  painter.drawLine(QPointF(foot, monitor.bottom()), QPointF(foot, box.bottom() - 4));
  painter.drawLine(QPointF(foot - 20, box.bottom() - 2), QPointF(foot + 20, box.bottom() - 2));
  const QRectF tower(monitor.right() + 8, box.top() + box.height() * 0.18,
                     box.right() - monitor.right() - 8, box.height() * 0.82);
  Device(painter, tower);
  painter.setPen(Stroke(kLine, 1.5));
  painter.drawLine(QPointF(tower.left() + 5, tower.top() + 10),
                   QPointF(tower.right() - 5, tower.top() + 10));
  // The cable enters at the bottom centre of the tower.
  return QPointF(tower.center().x(), tower.bottom());
}

// A cable along `points`, drawn with a plug at each end.
void DrawCable(QPainter& painter, const std::vector<QPointF>& points, const QColor& color) {
  // Needs at least one point. The line is drawn first so the plugs at both ends paint over it.
  QPainterPath path(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  painter.setPen(Stroke(color, 4));
  painter.drawPath(path);
  painter.setPen(Stroke(color.darker(130), 1.5));
  painter.setBrush(color);
  for (const QPointF& end : {points.front(), points.back()}) {
    // Each plug is 10 x 10, centred horizontally on the end point, from 2 px above it to 8 px
    // below. A cable ending 8 px above a device therefore has its plug just touching that device.
    painter.drawRoundedRect(QRectF(end.x() - 5, end.y() - 2, 10, 10), 2, 2);
  }
  painter.setBrush(Qt::NoBrush);
}

// The outlet is a square whose side is the box width, so the box height is ignored. The caption
// sits under the square, widened by 20 px on each side.
QPointF DrawWallOutlet(QPainter& painter, const QRect& box, const QString& caption) {
  painter.setPen(Stroke());
  painter.setBrush(kPaper);
  painter.drawRoundedRect(QRectF(box.left(), box.top(), box.width(), box.width()), 8, 8);
  const QPointF centre(box.left() + box.width() / 2.0, box.top() + box.width() / 2.0);
  painter.drawEllipse(centre, box.width() * 0.32, box.width() * 0.32);
  painter.setBrush(kLine);
  painter.drawEllipse(centre + QPointF(-7, 0), 3, 3);
  painter.drawEllipse(centre + QPointF(7, 0), 3, 3);
  painter.setBrush(Qt::NoBrush);
  Label(painter, QRect(box.left() - 20, box.top() + box.width() + 2, box.width() + 40, 16),
        caption);
  // Returns the top centre, because cables come into the outlet from above.
  return QPointF(centre.x(), box.top());
}

// The caption extends 40 px beyond each side, so longer translations have room to wrap.
QPointF DrawPhoneSocket(QPainter& painter, const QRect& box, const QString& caption) {
  painter.setPen(Stroke());
  painter.setBrush(kPaper);
  painter.drawRoundedRect(box, 6, 6);
  painter.setBrush(kLine);
  painter.drawRect(QRectF(box.center().x() - 8, box.center().y() - 3, 16, 6));
  painter.setBrush(Qt::NoBrush);
  Label(painter, QRect(box.left() - 40, box.bottom() + 2, box.width() + 80, 16), caption);
  return QPointF(box.center().x(), box.top());
}

// `dsl` and `phone` are the top centres of the two ports, and `line` is the middle of the left
// edge.
struct Splitter {
  QPointF dsl;
  QPointF phone;
  QPointF line;
};

Splitter DrawSplitter(QPainter& painter, const QRect& box, const QString& caption) {
  Device(painter, box);
  Label(painter, QRect(box.left(), box.top() + 4, box.width(), 16), caption, true, kInk);
  // Both ports sit 30 px above the bottom, which leaves a row under them for their 14 px labels.
  const QRectF dsl(box.left() + 10, box.bottom() - 30, 24, 14);
  const QRectF phone(box.right() - 34, box.bottom() - 30, 24, 14);
  painter.setPen(Stroke());
  painter.setBrush(kAccentTint);
  painter.drawRect(dsl);
  painter.setBrush(kPaper);
  painter.drawRect(phone);
  painter.setBrush(Qt::NoBrush);
  Label(painter, QRect(static_cast<int>(dsl.left()) - 10, box.bottom() - 15, 44, 14), "DSL", true,
        kAccent);
  Label(painter, QRect(static_cast<int>(phone.left()) - 14, box.bottom() - 15, 52, 14), "PHONE");
  return {QPointF(dsl.center().x(), dsl.top()), QPointF(phone.center().x(), phone.top()),
          QPointF(box.left(), box.center().y())};
}

// The body fills the lower 65% of the box. The handset is a rounded bar across the top 30%, 4 px
// wider on each side. A 3 x 3 grid of dots stands for the keypad.
void DrawPhone(QPainter& painter, const QRect& box) {
  Device(painter,
         QRectF(box.left(), box.top() + box.height() * 0.35, box.width(), box.height() * 0.65));
  painter.setPen(Stroke());
  painter.setBrush(kPaper);
  painter.drawRoundedRect(QRectF(box.left() - 4, box.top(), box.width() + 8, box.height() * 0.3), 8,
                          8);
  painter.setBrush(Qt::NoBrush);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      painter.drawPoint(QPointF(box.left() + box.width() * (0.3 + 0.2 * column),
                                box.top() + box.height() * (0.5 + 0.14 * row)));
    }
  }
}

// Draws three arcs at radius r, 2r and 3r. Qt angles are in sixteenths of a degree, so the
// 80-degree span faces right from -40 to 40 degrees, or left from 140 to 220.
void DrawWaves(QPainter& painter, const QPointF& centre, qreal radius, bool right) {
  painter.setPen(Stroke(kAccent, kStroke));
  for (int i = 1; i <= 3; ++i) {
    const qreal r = radius * i;
    const QRectF arc(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    painter.drawArc(arc, (right ? -40 : 140) * 16, 80 * 16);
  }
}

void DrawCheck(QPainter& painter, const QPointF& centre, qreal radius) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kGood);
  painter.drawEllipse(centre, radius, radius);
  painter.setBrush(Qt::NoBrush);
  // The tick's width grows with the badge: a radius of 32 gives a 6.4 px stroke.
  QPen pen = Stroke(kPaper, radius / 5);
  painter.setPen(pen);
  QPainterPath tick(centre + QPointF(-radius * 0.45, 0));
  tick.lineTo(centre + QPointF(-radius * 0.1, radius * 0.35));
  tick.lineTo(centre + QPointF(radius * 0.5, -radius * 0.35));
  painter.drawPath(tick);
}

void DrawGlobe(QPainter& painter, const QPointF& centre, qreal radius) {
  painter.setPen(Stroke(kAccent));
  painter.setBrush(kAccentTint);
  painter.drawEllipse(centre, radius, radius);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius * 0.45, radius);
  painter.drawLine(centre - QPointF(radius, 0), centre + QPointF(radius, 0));
  painter.drawLine(centre - QPointF(0, radius), centre + QPointF(0, radius));
  // The two parallels at half the radius use 0.866 r as their half-length. Since 0.866² + 0.5² ≈
  // 1, their ends lie on the outline.
  const qreal y = radius * 0.5;
  const qreal x = radius * 0.866;
  painter.drawLine(centre + QPointF(-x, -y), centre + QPointF(x, -y));
  painter.drawLine(centre + QPointF(-x, y), centre + QPointF(x, y));
}

void DrawDashedArrow(QPainter& painter, const QPointF& from, const QPointF& to) {
  QPen pen = Stroke(kAccent, kStroke);
  pen.setDashPattern({3, 3});
  painter.setPen(pen);
  painter.drawLine(from, to);
  painter.setPen(Stroke(kAccent, kStroke));
  // `d` is the unit direction. Taking the length as at least 1 avoids dividing by zero when `from`
  // equals `to`; `d` is then zero and the head shrinks to a point.
  const QPointF d = (to - from) / std::max(1.0, QLineF(from, to).length());
  const QPointF n(-d.y(), d.x());
  // Each barb goes 8 px back along the line and 5 px out along the normal `n`.
  painter.drawLine(to, to - d * 8 + n * 5);
  painter.drawLine(to, to - d * 8 - n * 5);
}

void DrawLaptop(QPainter& painter, const QRect& box) {
  const QRectF screen(box.left() + 8, box.top(), box.width() - 16, box.height() * 0.7);
  painter.setPen(Stroke());
  painter.setBrush(kDevice);
  painter.drawRoundedRect(screen, 4, 4);
  painter.setBrush(kAccentTint);
  painter.drawRect(screen.adjusted(5, 5, -5, -5));
  painter.setBrush(kDevice);
  painter.drawRoundedRect(QRectF(box.left(), screen.bottom(), box.width(), box.height() * 0.14), 3,
                          3);
  painter.setBrush(Qt::NoBrush);
}

void DrawHandset(QPainter& painter, const QRect& box) {
  painter.setPen(Stroke());
  painter.setBrush(kDevice);
  painter.drawRoundedRect(box, 6, 6);
  painter.setBrush(kAccentTint);
  painter.drawRect(QRectF(box).adjusted(4, 8, -4, -12));
  painter.setBrush(Qt::NoBrush);
}

// Cables between the computer and the modem's back, for the two connection kinds.
void DrawPcToModem(QPainter& painter, const QRect& area, const ArtworkTexts& texts, bool usb) {
  // `usb` picks both the socket to highlight and the lamp to light (4 USB, 2 LAN), so the back and
  // the front agree.
  const int highlighted = usb ? kUsbSocket : kLanSocket;
  const ModemBack back = DrawModemBack(
      painter, QRect(area.left() + 96, area.top() + 16, area.width() - 100, 64), highlighted);
  Label(painter, QRect(area.left() + 96, area.top() - 2, area.width() - 100, 16),
        texts.Text("art.modem"), true, kInk);
  const QPointF pc = DrawComputer(painter, QRect(area.left() + 4, area.top() + 120, 120, 96));
  Label(painter, QRect(area.left(), area.top() + 220, 130, 16), texts.Text("art.computer"), true,
        kInk);
  const QPointF socket = back.plug[highlighted];
  // The cable starts 20 px up the tower, runs 40 px right, then across to the socket's x, then up
  // into the socket.
  DrawCable(painter,
            {QPointF(pc.x(), pc.y() - 20), QPointF(pc.x() + 40, pc.y() - 20),
             QPointF(socket.x(), pc.y() - 20), QPointF(socket.x(), socket.y() + 4)},
            usb ? kUsbCable : kEthernetCable);
  // The front sits at the bottom right, 44 px tall, below the computer's label row at top + 220.
  DrawModemFront(painter, QRect(area.left() + 150, area.bottom() - 44, area.width() - 154, 44),
                 usb ? 4 : 2);
}

void DrawPower(QPainter& painter, const QRect& area, const ArtworkTexts& texts) {
  const ModemBack back = DrawModemBack(
      painter, QRect(area.left() + 8, area.top() + 16, area.width() - 16, 64), kPowerSocket);
  Label(painter, QRect(area.left() + 8, area.top() - 2, area.width() - 16, 16),
        texts.Text("art.modem"), true, kInk);
  const QPointF outlet = DrawWallOutlet(
      painter, QRect(area.left() + 12, area.bottom() - 80, 56, 56), texts.Text("art.wall"));
  const QRectF brick(area.left() + 96, area.top() + 130, 48, 30);
  const QPointF socket = back.plug[kPowerSocket];
  // The first cable goes down from the power socket to 20 px above the brick, across to the
  // brick's centre, then down into the brick.
  DrawCable(
      painter,
      {QPointF(socket.x(), socket.y() + 4), QPointF(socket.x(), brick.top() - 20),
       QPointF(brick.center().x(), brick.top() - 20), QPointF(brick.center().x(), brick.top())},
      kPowerCable);
  // The second cable leaves the brick's left edge and ends 8 px below the outlet's top.
  DrawCable(painter,
            {QPointF(brick.left(), brick.center().y()), QPointF(outlet.x(), brick.center().y()),
             QPointF(outlet.x(), outlet.y() + 8)},
            kPowerCable);
  // The brick is painted after both cables so it covers their ends and plugs.
  painter.setPen(Stroke());
  painter.setBrush(kPowerCable);
  painter.drawRoundedRect(brick, 4, 4);
  painter.setBrush(Qt::NoBrush);
  DrawModemFront(painter, QRect(area.left() + 150, area.bottom() - 44, area.width() - 154, 44), 0);
}

void DrawDsl(QPainter& painter, const QRect& area, const ArtworkTexts& texts, bool usb) {
  const ModemBack back = DrawModemBack(
      painter, QRect(area.left() + 104, area.top() + 16, area.width() - 108, 64), kDslSocket);
  Label(painter, QRect(area.left() + 104, area.top() - 2, area.width() - 108, 16),
        texts.Text("art.modem"), true, kInk);
  const Splitter splitter = DrawSplitter(painter, QRect(area.left() + 4, area.top() + 104, 96, 60),
                                         texts.Text("art.splitter"));
  const QPointF wall = DrawPhoneSocket(painter, QRect(area.left() + 28, area.bottom() - 52, 48, 32),
                                       texts.Text("art.socket"));
  // A bare wire without plugs runs from the wall socket up to top + 164, which is exactly the
  // bottom of the splitter (top + 104 + 60).
  painter.setPen(Stroke(kDslCable, 3));
  painter.drawLine(QPointF(wall.x(), wall.y()), QPointF(wall.x(), area.top() + 164));
  const QPointF dsl = back.plug[kDslSocket];
  // The DSL cable crosses at top + 92, between the bottom of the modem back (top + 80) and the top
  // of the splitter (top + 104), so it passes over neither.
  DrawCable(
      painter,
      {QPointF(splitter.dsl.x(), splitter.dsl.y() + 2), QPointF(splitter.dsl.x(), area.top() + 92),
       QPointF(dsl.x(), area.top() + 92), QPointF(dsl.x(), dsl.y() + 4)},
      kDslCable);
  const QRect phone(area.left() + 168, area.bottom() - 64, 56, 48);
  DrawPhone(painter, phone);
  Label(painter, QRect(phone.left() - 20, phone.bottom() + 2, phone.width() + 40, 16),
        texts.Text("art.phone"));
  // The phone cable runs at top + 176, below the splitter, and stops 8 px above the phone so its
  // plug meets the phone's top.
  DrawCable(
      painter,
      {QPointF(splitter.phone.x(), splitter.phone.y() + 2),
       QPointF(splitter.phone.x(), area.top() + 176), QPointF(phone.center().x(), area.top() + 176),
       QPointF(phone.center().x(), phone.top() - 8)},
      kPowerCable);
  // The computer's own cable stays plugged in, leaving to the right.
  const QPointF pc = back.plug[usb ? kUsbSocket : kLanSocket];
  // The cable runs to the area's right edge and is labelled there, without drawing the computer.
  DrawCable(painter,
            {QPointF(pc.x(), pc.y() + 4), QPointF(pc.x(), area.top() + 120),
             QPointF(area.right(), area.top() + 120)},
            usb ? kUsbCable : kEthernetCable);
  Label(painter, QRect(area.right() - 80, area.top() + 124, 80, 16), texts.Text("art.computer"));
}

void DrawConnection(QPainter& painter, const QRect& area, const ArtworkTexts& texts) {
  // The computer sits top-left and the modem bottom-right, so each cable bends once on its way
  // from the tower down to the modem.
  const QRect computer(area.left() + 4, area.top() + 16, 112, 90);
  DrawComputer(painter, computer);
  Label(painter, QRect(area.left(), computer.bottom() + 4, 84, 16), texts.Text("art.computer"),
        true, kInk);
  const QRect modem(area.right() - 116, area.bottom() - 72, 112, 48);
  DrawModemFront(painter, modem, -1);
  Label(painter, QRect(modem.left(), modem.bottom() + 4, modem.width(), 16),
        texts.Text("art.modem"), true, kInk);
  // Two ways from the tower to the modem: the yellow Ethernet cable above, USB below.
  const qreal tower = computer.right() - 16;
  const qreal to = modem.left() - 6;
  // The Ethernet cable meets the modem 14 px below its top and USB 34 px below. Both stop 6 px
  // short of its left edge.
  const qreal ethernet = modem.top() + 14;
  const qreal usb = modem.top() + 34;
  DrawCable(painter,
            {QPointF(tower - 8, computer.bottom() + 2), QPointF(tower - 8, ethernet),
             QPointF(to, ethernet)},
            kEthernetCable);
  DrawCable(painter,
            {QPointF(tower + 8, computer.bottom() + 2), QPointF(tower + 8, usb), QPointF(to, usb)},
            kUsbCable);
  // The Ethernet label sits 22 px above its cable and the USB label 6 px below its own, so the two
  // names never touch.
  Label(painter,
        QRect(static_cast<int>(tower) + 12, static_cast<int>(ethernet) - 22,
              static_cast<int>(to - tower) - 8, 16),
        "Ethernet", true, kInk);
  Label(painter,
        QRect(static_cast<int>(tower) + 12, static_cast<int>(usb) + 6,
              static_cast<int>(to - tower) - 8, 16),
        "USB", true, kInk);
}

// Placed around the area's centre: the computer spans 260 to 140 px left of it and the modem
// starts 80 px right of it. The two dashed arrows, out and back, fill the gap between them.
void DrawSearch(QPainter& painter, const QRect& area, bool restart) {
  const QPointF centre = area.center();
  const QPointF pc =
      DrawComputer(painter, QRect(static_cast<int>(centre.x()) - 260, area.top() + 24, 120, 96));
  Q_UNUSED(pc);
  const QRect modem(static_cast<int>(centre.x()) + 80, area.top() + 60, 160, 48);
  // `restart` (the "apply" drawing) lights the power lamp; otherwise the DSL lamp is lit.
  DrawModemFront(painter, modem, restart ? 0 : 1);
  DrawDashedArrow(painter, QPointF(centre.x() - 120, area.top() + 70),
                  QPointF(centre.x() + 64, area.top() + 70));
  DrawDashedArrow(painter, QPointF(centre.x() + 64, area.top() + 96),
                  QPointF(centre.x() - 120, area.top() + 96));
  if (restart) {
    painter.setPen(Stroke(kAccent, kStroke));
    const QRectF ring(centre.x() - 18, area.top() + 116, 36, 36);
    // The ring opens at 60 degrees. `end` is that point (cos 60 = 0.5, sin 60 ≈ 0.866, with y
    // negated because Qt's y axis points down), and the two short lines there form the arrowhead.
    painter.drawArc(ring, 60 * 16, 280 * 16);
    const QPointF end(ring.center().x() + 18 * 0.5, ring.center().y() - 18 * 0.866);
    painter.drawLine(end, end + QPointF(8, -1));
    painter.drawLine(end, end + QPointF(1, 8));
    DrawGlobe(painter, QPointF(modem.right() + 56, modem.center().y()), 24);
  }
}

void DrawRadio(QPainter& painter, const QRect& area) {
  // Lights the WLAN lamp (3) with antennas. The waves start just right of the modem and face
  // right, towards the laptop and the handset.
  const QRect modem(area.left() + 16, area.top() + 110, 140, 48);
  DrawModemFront(painter, modem, 3, true);
  DrawWaves(painter, QPointF(modem.right() + 4, modem.top() - 20), 18, true);
  DrawLaptop(painter, QRect(area.right() - 110, area.top() + 40, 104, 72));
  DrawHandset(painter, QRect(area.right() - 70, area.top() + 150, 36, 64));
}

void DrawComplete(QPainter& painter, const QRect& area, bool bridge) {
  // The "bridge" variant shows the computer and the modem with the DSL lamp lit. Otherwise a globe
  // is shown, with the check overlapping its lower right.
  if (bridge) {
    DrawComputer(painter, QRect(area.left() + 8, area.top() + 40, 120, 96));
    DrawModemFront(painter, QRect(area.left() + 150, area.top() + 80, 140, 44), 1);
    DrawCheck(painter, QPointF(area.center().x(), area.bottom() - 50), 32);
    return;
  }
  DrawGlobe(painter, QPointF(area.center().x() - 30, area.top() + 96), 64);
  DrawCheck(painter, QPointF(area.center().x() + 50, area.top() + 150), 34);
}

void DrawMenu(QPainter& painter, const QRect& area) {
  // Lights the power lamp with antennas, and shows waves and a globe on the right.
  const QRect modem(area.left() + 40, area.top() + 48, 200, 56);
  DrawModemFront(painter, modem, 0, true);
  DrawWaves(painter, QPointF(modem.right() + 8, modem.top() - 14), 16, true);
  DrawGlobe(painter, QPointF(area.right() - 36, area.top() + 60), 30);
}

}  // namespace

// Names must match exactly, including case. A pair of names sharing a function chooses its variant
// through the bool. "none" leaves the area empty.
void DrawArt(QPainter& painter, const std::string& art, const QRect& area,
             const ArtworkTexts& texts) {
  // Saving first keeps antialiasing and every pen, brush and font change inside this drawing, away
  // from the caller's painter.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (art == "power") {
    DrawPower(painter, area, texts);
  } else if (art == "connection") {
    DrawConnection(painter, area, texts);
  } else if (art == "ethernet" || art == "usb") {
    DrawPcToModem(painter, area, texts, art == "usb");
  } else if (art == "dsl-eth" || art == "dsl-usb") {
    DrawDsl(painter, area, texts, art == "dsl-usb");
  } else if (art == "search" || art == "apply") {
    DrawSearch(painter, area, art == "apply");
  } else if (art == "radio") {
    DrawRadio(painter, area);
  } else if (art == "complete" || art == "bridge") {
    DrawComplete(painter, area, art == "bridge");
  } else if (art == "menu") {
    DrawMenu(painter, area);
  } else if (art != "none") {
    // Restores before throwing so the save and restore calls stay paired even on failure.
    painter.restore();
    throw std::runtime_error("unknown drawing " + art);
  }
  painter.restore();
}

// Draws in fixed coordinates inside 0..64 and does not save, restore or turn on antialiasing, so
// the caller sets up the transform and the render hints. The antennas come first, then the body
// from 10 to 54 across, then three green lamps at x = 21, 32 and 43.
void DrawIconGlyph(QPainter& painter) {
  painter.setPen(Stroke(kPaper, 3));
  painter.drawLine(QPointF(20, 32), QPointF(15, 14));
  painter.drawLine(QPointF(44, 32), QPointF(49, 14));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kPaper);
  painter.drawRoundedRect(QRectF(10, 32, 44, 18), 4, 4);
  painter.setBrush(kGood);
  for (int i = 0; i < 3; ++i) painter.drawEllipse(QPointF(21 + 11 * i, 41), 3, 3);
  painter.setBrush(Qt::NoBrush);
}
