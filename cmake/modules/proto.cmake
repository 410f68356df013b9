# Generates the message classes of Classes/cscommon/proto/CSMessage.proto into the build tree and
# compiles them into kv_cscommon.
#
# Text fields are generated as `bytes`: same wire format, same std::string accessors and the same
# descriptor size, but the runtime does not refuse a whole message because one text is not valid
# UTF-8. The server never promised valid UTF-8, so a bad name must not drop a login or a battle frame.
# The source stays exactly as the protocol is written; only the build copy is rewritten.
#
# The generated pair is the shared code's Classes/cscommon/CSMessage.pb (CSMessage.pb.h and .cc), written to
# generated/cscommon/proto of the build tree and included as "cscommon/proto/CSMessage.pb.h". The generator
# in use names the schema's registration and reflection differently from older ones; the same steps are
# carried by:
# - protobuf_AddDesc_CSMessage_2eproto (register the file once, at load): the static AddDescriptorsRunner
#   of CSMessage.pb.cc over descriptor_table_CSMessage_2eproto; the default instances are constant-
#   initialised `_<Message>_default_instance_` objects, so none is ever missing or made twice.
# - protobuf_AssignDesc_CSMessage_2eproto (reflection on first demand): the descriptor table's once-flag,
#   run by each message's GetMetadata() and by each enumeration's _descriptor() (HeroMsg_Type_descriptor()).
# - protobuf_ShutdownFile_CSMessage_2eproto: the runtime's own shutdown of generated files.
# - per message: default_instance(), descriptor(), GetMetadata(), New(), CopyFrom, MergeFrom, Clear, Swap and
#   IsInitialized keep their names; ByteSize is ByteSizeLong, GetCachedSize stays; SerializeWithCachedSizes
#   and SerializeWithCachedSizesToArray are _InternalSerialize; MergePartialFromCodedStream is
#   _InternalParse.
# Nested messages are classes named outer, underscore, inner (HeroMsg_SkillUpgrade,
# PveMsg_WinExMsg_WinExSceneTimeMsg, RoleMsg_CardSequenceMsg, QualiyingBattleMsg_QuaRolePkInfoMsg,
# DiscoveryMsg_DisStageInfo), also reachable as member types of the outer class.

set(KV_PROTO_SRC ${CMAKE_SOURCE_DIR}/Classes/cscommon/proto/CSMessage.proto)
set(KV_PROTO_WORK ${CMAKE_BINARY_DIR}/generated/proto-src)
set(KV_PROTO_OUT ${CMAKE_BINARY_DIR}/generated/cscommon/proto)
file(MAKE_DIRECTORY ${KV_PROTO_WORK} ${KV_PROTO_OUT})

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KV_PROTO_SRC})
file(READ ${KV_PROTO_SRC} kv_proto_text)
string(REGEX REPLACE "([ \t])string ([A-Za-z_])" "\\1bytes \\2" kv_proto_text "${kv_proto_text}")
# Write through a temporary so that an unchanged schema does not touch the file and rebuild it.
file(WRITE ${KV_PROTO_WORK}/CSMessage.proto.tmp "${kv_proto_text}")
configure_file(${KV_PROTO_WORK}/CSMessage.proto.tmp ${KV_PROTO_WORK}/CSMessage.proto COPYONLY)

add_custom_command(
  OUTPUT ${KV_PROTO_OUT}/CSMessage.pb.h ${KV_PROTO_OUT}/CSMessage.pb.cc
  COMMAND protobuf::protoc --proto_path=${KV_PROTO_WORK} --cpp_out=${KV_PROTO_OUT} ${KV_PROTO_WORK}/CSMessage.proto
  DEPENDS ${KV_PROTO_WORK}/CSMessage.proto protobuf::protoc
  COMMENT "Generating the message classes"
  VERBATIM)

target_sources(kv_cscommon PRIVATE ${KV_PROTO_OUT}/CSMessage.pb.cc ${KV_PROTO_OUT}/CSMessage.pb.h)
# Generated code is not ours to tidy; keep its warnings out of the -Werror build.
set_source_files_properties(${KV_PROTO_OUT}/CSMessage.pb.cc PROPERTIES COMPILE_OPTIONS "-Wno-unused-parameter")
