# Copies a portal interface description, adding the Qt type name of each a{sv} argument, which
# Qt 6.4's qdbusxml2cpp cannot find for itself. Everything else is left as published; an a{sv}
# argument these rules do not cover stops the build in qdbusxml2cpp.
# Usage: cmake -DIN=FILE -DOUT=FILE -P qt_type_names.cmake
file(READ "${IN}" xml)
string(REPLACE [[<arg type="a{sv}" name="options" direction="in"/>]]
               [[<arg type="a{sv}" name="options" direction="in"/><annotation name="org.qtproject.QtDBus.QtTypeName.In1" value="QVariantMap"/>]]
               xml "${xml}")
string(REPLACE [[<arg type="a{sv}" name="results"/>]]
               [[<arg type="a{sv}" name="results"><annotation name="org.qtproject.QtDBus.QtTypeName" value="QVariantMap"/></arg>]]
               xml "${xml}")
file(WRITE "${OUT}" "${xml}")
