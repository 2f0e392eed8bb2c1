# A static floor (half-extents 50 x 0.5 x 50, top at y = 0), 200 rigid boxes of half-extents 0.25,
# 3 kinematic capsule characters that move and slide every step, and 1,000 ray casts every step.
# Times 300 physics steps from the end of the set-up and prints the cost per step. Its
# _physics_process runs before its children's (tree order), so step k's reading covers the k
# steps before it whole.
extends Spatial

const BOXES = 200
const CHARACTERS = 3
const RAYS = 1000
const STEPS = 300

var step = -1
var start = 0
var hits = 0

func _ready():
	var floor_body = StaticBody.new()
	var floor_shape = CollisionShape.new()
	floor_shape.shape = BoxShape.new()
	floor_shape.shape.extents = Vector3(50, 0.5, 50)
	floor_body.add_child(floor_shape)
	floor_body.translation = Vector3(0, -0.5, 0)
	add_child(floor_body)
	var box = BoxShape.new()
	box.extents = Vector3(0.25, 0.25, 0.25)
	for i in range(BOXES):
		var body = RigidBody.new()
		var shape = CollisionShape.new()
		shape.shape = box
		body.add_child(shape)
		body.translation = Vector3((i % 10) * 0.8 - 4, 1 + (i / 10) * 0.6, 0)
		add_child(body)
	var mover = preload("res://character.gd")
	for i in range(CHARACTERS):
		var ch = KinematicBody.new()
		ch.set_script(mover)
		var shape = CollisionShape.new()
		shape.shape = CapsuleShape.new()
		shape.shape.radius = 0.3
		shape.shape.height = 1.2
		# The capsule lies along its Z axis: stood up.
		shape.rotation_degrees = Vector3(90, 0, 0)
		ch.add_child(shape)
		ch.translation = Vector3(2 * i - 2, 1, 5)
		add_child(ch)

func _physics_process(_delta):
	step += 1
	if step == 0:
		start = OS.get_ticks_usec()
	elif step == STEPS:
		var us = float(OS.get_ticks_usec() - start) / STEPS
		print("peer physics us_per_step=%.3f hits=%d" % [us, hits])
		get_tree().quit()
		return
	var space = get_world().direct_space_state
	hits = 0
	for i in range(RAYS):
		var x = float(i % 20 - 10)
		if not space.intersect_ray(Vector3(x, 5, 0), Vector3(x, -5, 0)).empty():
			hits += 1
