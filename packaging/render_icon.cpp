// render_icon SVG SIZE PNG: draws the scalable icon at SIZE x SIZE pixels, so that the
// PNG sizes of the icon theme come from the one drawing in the repository. The drawing has
// no text, so no application object (and no display) is needed.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: render_icon SVG SIZE PNG\n");
    return 2;
  }
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "render_icon: %s: not a readable SVG drawing\n", argv[1]);
    return 1;
  }
  const int size = QByteArray(argv[2]).toInt();
  if (size <= 0) {
    std::fprintf(stderr, "render_icon: %s: not a size in pixels\n", argv[2]);
    return 2;
  }
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  svg.render(&painter);
  painter.end();
  if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "render_icon: %s: cannot be written\n", argv[3]);
    return 1;
  }
  return 0;
}
